#pragma once
// The line editor's own texts, French, in one place: the form's captions (which a translation
// component will replace) and the notes it builds in code in the three languages.
#include <string>

namespace dlg101_texts {

inline constexpr const char* kCaption = "Editer une ligne Pack";
inline constexpr const char* kView = "Voir";
inline constexpr const char* kChoose = "Choisir";
inline constexpr const char* kYes = "Oui";
inline constexpr const char* kNo = "Non";
inline constexpr const char* kBefore = "Avant:";
inline constexpr const char* kAfter = "Après:";
inline constexpr const char* kOk = "OK";
inline constexpr const char* kCancel = "Annuler";
inline constexpr const char* kHelp = "Aide";
inline constexpr const char* kSocketHeight = "Hauteur support";
inline constexpr const char* kTenthMm = "1/10 mm";
inline constexpr const char* kAngle = "Angle";
inline constexpr const char* kDegree = "°";
inline constexpr const char* kOffsetX = "Dec X";
inline constexpr const char* kOffsetY = "Dec Y";
inline constexpr const char* kOffsetZ = "Dec Z";
inline constexpr const char* kMm = "mm";
inline constexpr const char* kBoxMin = "Bounding box min";
inline constexpr const char* kBoxMax = "Boundind box max";
inline constexpr const char* kPictureFilter = "Images JPG, PNG|*.jpg;*.png";

// Notes built in code, in the current language.
std::string DecodedOk();
std::string IncorrectLine();
std::string EagleOnlyNote();
std::string RefusedText(int field);

}  // namespace dlg101_texts
