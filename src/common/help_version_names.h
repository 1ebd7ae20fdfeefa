/*
 * Two constant tables give display names to four-part version numbers, one for the help viewer's
 * library and one for the browser's library. Each row pairs a kind of test with a reference
 * version and a name. Rows run from the newest reference down to the oldest, so a scan that stops
 * at the first row whose test holds yields the name of the closest release. Each table ends with a
 * name for versions older than every listed release.
 */
#pragma once
// Friendly names of help viewer and browser library versions: the first row that applies.

struct VersionNameRow {
  // How the version is set against v. Because rows are ordered newest first, an AtLeast row also
  // names every newer version that no row above it caught, so a row inserted out of order hides
  // the rows after it.
  enum Test { Above, Equal, AtLeast, Below } test;
  // The reference version in four parts, laid out like the hhVer and ieVer arrays of the help
  // state.
  unsigned v[4];
  // The name given for a match. Each is a string literal, so it lives for the whole program and
  // may be returned without copying.
  const char* name;
};

// For example, a version {4, 74, 9000, 0} fails the three 5.2 rows and the {4, 74, 9273, 0} row,
// then meets AtLeast {4, 74, 8857, 0} and is named "1.32". The Above and Equal rows at the top
// split the versions around the same reference.
inline constexpr VersionNameRow kHtmlHelpNames[] = {
    {VersionNameRow::Above, {5, 2, 3669, 0}, "> 1.4a"},
    {VersionNameRow::Equal, {5, 2, 3669, 0}, "1.4a"},
    {VersionNameRow::AtLeast, {5, 2, 3626, 0}, "1.4"},
    {VersionNameRow::AtLeast, {4, 74, 9273, 0}, "1.33"},
    {VersionNameRow::AtLeast, {4, 74, 8857, 0}, "1.32"},
    {VersionNameRow::AtLeast, {4, 74, 8793, 0}, "1.31"},
    {VersionNameRow::AtLeast, {4, 74, 8702, 0}, "1.3"},
    {VersionNameRow::AtLeast, {4, 73, 8561, 0}, "1.22"},
    {VersionNameRow::AtLeast, {4, 73, 8474, 0}, "1.21a"},
    {VersionNameRow::AtLeast, {4, 73, 8412, 0}, "1.21"},
    {VersionNameRow::AtLeast, {4, 73, 8252, 0}, "1.2"},
    {VersionNameRow::AtLeast, {4, 72, 8164, 0}, "1.1b"},
    {VersionNameRow::AtLeast, {4, 72, 7325, 0}, "1.1a"},
    {VersionNameRow::AtLeast, {4, 72, 7323, 0}, "1.1"},
    {VersionNameRow::AtLeast, {4, 72, 7290, 0}, "1.0"},
    {VersionNameRow::Below, {0, 0, 0, 0}, "< 1.0"},
};
// Rows with the same first three parts differ only in the fourth. For example, {6, 0, 2900, 100}
// is below the {6, 0, 2900, 2180} row, so it falls through to AtLeast {6, 0, 2800, 1106} and is
// named "Internet Explorer 6 SP1".
inline constexpr VersionNameRow kBrowserNames[] = {
    {VersionNameRow::Above, {8, 0, 0, 0}, "> Internet Explorer 8"},
    {VersionNameRow::Above, {7, 0, 0, 0}, "> Internet Explorer 7"},
    {VersionNameRow::AtLeast, {6, 0, 3790, 0}, "Internet Explorer 6 (Windows Server 2003)"},
    {VersionNameRow::AtLeast, {6, 0, 3718, 0}, "Internet Explorer 6 (Windows Server 2003 RC2)"},
    {VersionNameRow::AtLeast, {6, 0, 3663, 0}, "Internet Explorer 6 (Windows Server 2003 RC1)"},
    {VersionNameRow::AtLeast, {6, 0, 2900, 2180}, "Internet Explorer 6 (Windows XP SP2)"},
    {VersionNameRow::AtLeast, {6, 0, 2800, 1106}, "Internet Explorer 6 SP1"},
    {VersionNameRow::AtLeast, {6, 0, 2712, 300}, "Internet Explorer 6 (Windows XP + minor update)"},
    {VersionNameRow::AtLeast, {6, 0, 2600, 0}, "Internet Explorer 6 (Windows XP)"},
    {VersionNameRow::AtLeast, {6, 0, 2479, 6}, "Internet Explorer 6 Public Preview (Beta) Refresh"},
    {VersionNameRow::AtLeast, {6, 0, 2462, 0}, "Internet Explorer 6 Public Preview (Beta)"},
    {VersionNameRow::AtLeast, {5, 50, 4807, 2300}, "Internet Explorer 5.5 Service Pack 2"},
    {VersionNameRow::AtLeast, {5, 50, 4522, 1800}, "Internet Explorer 5.5 Service Pack 1"},
    {VersionNameRow::AtLeast, {5, 50, 4308, 2900}, "Internet Explorer 5.5 Advanced Security Privacy Beta"},
    {VersionNameRow::AtLeast, {5, 50, 4134, 600}, "Internet Explorer 5.5"},
    {VersionNameRow::AtLeast, {5, 50, 4134, 100}, "Internet Explorer 5.5 for Windows Me (4.90.3000)"},
    {VersionNameRow::AtLeast, {5, 50, 4030, 2400}, "Internet Explorer 5.5 & Internet Tools Beta"},
    {VersionNameRow::AtLeast, {5, 50, 3825, 1300}, "Internet Explorer 5.5 Developer Preview"},
    {VersionNameRow::AtLeast, {5, 0, 2919, 6307}, "Internet Explorer 5.01"},
    {VersionNameRow::AtLeast, {5, 0, 2919, 3800}, "Internet Explorer 5.01 (Windows 2000 RC2, build 5.00.2128)"},
    {VersionNameRow::AtLeast, {5, 0, 2919, 800}, "Internet Explorer 5.01 (Windows 2000 RC1, build 5.00.2072)"},
    {VersionNameRow::AtLeast, {5, 0, 2721, 1400}, "Internet Explorer 5.0 updated"},
    {VersionNameRow::AtLeast, {5, 0, 2614, 0}, "Internet Explorer 5.0b"},
    {VersionNameRow::AtLeast, {5, 0, 2314, 0}, "Internet Explorer 5.0a"},
    {VersionNameRow::AtLeast, {5, 0, 2014, 0}, "Internet Explorer 5.0"},
    {VersionNameRow::AtLeast, {5, 0, 910, 0}, "Internet Explorer 5 Beta (Beta 2)"},
    {VersionNameRow::AtLeast, {5, 0, 518, 0}, "Internet Explorer 5 Developer Preview (Beta 1)"},
    {VersionNameRow::AtLeast, {4, 72, 3612, 0}, "Internet Explorer 4.01 Service Pack 2 (SP2)"},
    {VersionNameRow::AtLeast, {4, 72, 3110, 0}, "Internet Explorer 4.01 Service Pack 1 (SP1)"},
    {VersionNameRow::AtLeast, {4, 72, 2106, 0}, "Internet Explorer 4.01"},
    {VersionNameRow::AtLeast, {4, 71, 1712, 0}, "Internet Explorer 4.0"},
    {VersionNameRow::AtLeast, {4, 71, 1008, 0}, "Internet Explorer 4.0 Platform Preview 2.0 (PP2)"},
    {VersionNameRow::AtLeast, {4, 71, 544, 0}, "Internet Explorer 4.0 Platform Preview 1.0 (PP1)"},
    {VersionNameRow::AtLeast, {4, 70, 1300, 0}, "Internet Explorer 3.02"},
    {VersionNameRow::AtLeast, {4, 70, 1215, 0}, "Internet Explorer 3.01"},
    {VersionNameRow::AtLeast, {4, 70, 1158, 0}, "Internet Explorer 3.0 (OSR2)"},
    {VersionNameRow::AtLeast, {4, 70, 1155, 0}, "Internet Explorer 3.0"},
    {VersionNameRow::AtLeast, {4, 40, 520, 0}, "Internet Explorer 2.0"},
    {VersionNameRow::AtLeast, {4, 40, 308, 0}, "Internet Explorer 1.0 (Plus!)"},
    {VersionNameRow::Below, {0, 0, 0, 0}, "< Internet Explorer 1.0 (Plus!)"},
};
