#pragma once
// The translation of the program's resource strings: Qt's own texts and every tr() text go
// through a translator on the application that looks their wording up in the resource-string
// collection of the component that handles them.
class TLocCustomLang;

// Makes `lang` the resource-strings owner and installs the translator, when no component is
// the owner yet; nothing otherwise.
void TakeResourceStrings(TLocCustomLang* lang);
// When `lang` is the owner: removes the translator and leaves no owner.
void ReleaseResourceStrings(TLocCustomLang* lang);
// When `lang` is the owner and its language changed since the texts were last looked up: tells
// the application that its texts have new translations (Qt's dialogs then word theirs again).
void AnnounceResourceLanguage(TLocCustomLang* lang);
