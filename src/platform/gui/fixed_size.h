#pragma once
// A dialog border: a dialog the user cannot resize.
class QSize;
class QWidget;

namespace platform {

// Fixes `dialog` at `usual`, grown only where its layout needs more room (a language's texts,
// a font); does nothing when it already holds that size. Called again whenever the layout
// changes keeps it so.
void KeepFixedSize(QWidget& dialog, const QSize& usual);

}  // namespace platform
