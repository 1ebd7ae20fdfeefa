#pragma once
// The program's picture readers, set up once before its windows exist.

// Registers the standard picture formats and gives the picture-open dialog the same loader,
// so that its panel and preview refuse what the thumbnails refuse (a size beyond the limit,
// data that cannot fill the picture it declares).
void InstallProgramPictureReaders();
