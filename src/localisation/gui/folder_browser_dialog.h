#pragma once
// The folder browser's window, built from a browser component's settings.
#include <QFileDialog>
#include <memory>

#include "localisation/gui/translated_dialogs.h"

// A non-native file dialog in folder mode set up as `settings` asks (caption, title,
// flags, root, initial folder, labels in the language of its locLang). The events and the
// window handle go to `events` (none: no events), which must outlive the window.
std::unique_ptr<QFileDialog> BuildBrowserWindow(QWidget* owner, const TLocBrowseForFolder& settings,
                                                TLocBrowseForFolder* events);
