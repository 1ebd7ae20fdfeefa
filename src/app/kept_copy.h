#pragma once
// Copies of a pack file's versions that Pakvue keeps for the user (the list read over, the
// version changed outside Pakvue that a save overwrites, the list before a line the editor
// could not read is replaced): each in a new file of its own beside the pack file, which
// Pakvue never writes again and which stays until the user deletes it.
//
// KeptCopyName(pack, n): the pack file's name with "-copie-" and n before its extension
//   ("cd3d_pack.dat" -> "cd3d_pack-copie-1.dat"; a name without extension gets it at its
//   end). An extension ".bak" (in any case) becomes ".dat", so that no pack file's ".bak" copy
//   (its name with ".bak" for extension) is ever a kept copy's name.
// NextKeptCopyName(pack): the name with the smallest n (1 to kMostKeptCopies) under which
//   nothing lies (no file, folder or link); empty when every one is taken.
// KeepCopy(pack, bytes, kept, error): writes `bytes` under the next free name, never replacing
//   anything (a name taken meanwhile moves on to the next), with CopyMode's permissions, then
//   reads the copy back. True when the copy holds exactly `bytes`; `kept`
//   names the copy, or on failure the name tried; `error` says why in the active language.
#include <string>

constexpr int kMostKeptCopies = 9999;

std::string KeptCopyName(const std::string& packFile, int number);
std::string NextKeptCopyName(const std::string& packFile);
// The permissions of a copy of `packFile`: the pack file's, so that a private file's copy stays
// private, but always readable and writable by its owner, who must be able to take lines back
// from it (even from a pack file the owner cannot read); -1 (the usual ones) when there is no
// pack file.
int CopyMode(const std::string& packFile);
bool KeepCopy(const std::string& packFile, const std::string& bytes, std::string& kept, std::string& error);
