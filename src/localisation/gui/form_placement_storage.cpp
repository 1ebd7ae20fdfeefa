#include "localisation/gui/form_placement_storage.h"

#include <QSettings>
#include <QWidget>
#include <memory>

#include "platform/gui/window_placement.h"
#include "platform/messages.h"
#include "platform/qtext.h"

namespace {

struct Root {
  const char* name;
  uint32_t handle;
  QSettings::Scope scope;
};

const Root kRoots[] = {
    {"HKEY_CURRENT_USER", 0x80000001u, QSettings::UserScope},
    {"HKEY_CLASSES_ROOT", 0x80000000u, QSettings::SystemScope},
    {"HKEY_LOCAL_MACHINE", 0x80000002u, QSettings::SystemScope},
    {"HKEY_USERS", 0x80000003u, QSettings::SystemScope},
    {"HKEY_CURRENT_CONFIG", 0x80000005u, QSettings::SystemScope},
    {"HKEY_DYN_DATA", 0x80000006u, QSettings::SystemScope},
};

const Root& RootOf(TMyHKeyType t) { return kRoots[static_cast<int>(t)]; }

std::unique_ptr<QSettings> Open(TMyHKeyType root, const std::string& subKey) {
  auto s = std::make_unique<QSettings>(QSettings::NativeFormat, RootOf(root).scope,
                                       QString::fromLatin1(RootOf(root).name), QString());
  QString group = platform::ToQ(subKey);
  group.replace(QLatin1Char('\\'), QLatin1Char('/'));
  if (!group.isEmpty()) s->beginGroup(group);
  return s;
}

// An integer value, false when missing or not an integer.
bool ReadInteger(const QSettings& s, const char* name, int& value) {
  const QVariant v = s.value(QLatin1String(name));
  if (!v.isValid()) return false;
  bool ok = false;
  value = v.toString().trimmed().toInt(&ok);
  return ok;
}

constexpr Qt::WindowStates kStateBits = Qt::WindowMinimized | Qt::WindowMaximized | Qt::WindowFullScreen;

}  // namespace

TLocFormStorage::TLocFormStorage(QWidget* form) : QObject(form), form_(form) {
  setObjectName(QStringLiteral("locFormStorage1"));
}

TLocFormStorage::~TLocFormStorage() {
  std::string error;
  if (!Save(&error)) platform::WarningMessage(error);
}

void TLocFormStorage::SetRegRootKey(TMyHKeyType v) {
  regRootKey_ = v;
  rootKey_ = RootOf(v).handle;
}

std::string TLocFormStorage::FileName() const {
  return platform::FromQ(Open(regRootKey_, subKey_)->fileName());
}

bool TLocFormStorage::Save(std::string* error) {
  if (!active_ || !form_) return true;
  auto s = Open(regRootKey_, subKey_);
  const Qt::WindowStates state = form_->windowState();
  const char* text = state & Qt::WindowMinimized ? "Minimized" : state & Qt::WindowMaximized ? "Maximized" : "Normal";
  s->setValue(QStringLiteral("State"), QString::fromLatin1(text));
  if (!(state & (Qt::WindowMinimized | Qt::WindowMaximized))) {
    // The window's own area, which setGeometry takes back the same way whether the window
    // is shown or not (a frame position would shift by the frame once the window exists).
    const QRect g = form_->geometry();
    s->setValue(QStringLiteral("Top"), g.y());
    s->setValue(QStringLiteral("Left"), g.x());
    s->setValue(QStringLiteral("Height"), g.height());
    s->setValue(QStringLiteral("Width"), g.width());
  }
  s->sync();
  if (s->status() == QSettings::NoError) return true;
  if (error) *error = "The placement of the window could not be saved in " + platform::FromQ(s->fileName()) + ".";
  return false;
}

bool TLocFormStorage::Loaded() {
  if (!active_ || !form_) return false;
  auto s = Open(regRootKey_, subKey_);
  const QString state = s->value(QStringLiteral("State")).toString();
  if (state.isEmpty()) return false;
  int top = 0, left = 0, height = 0, width = 0;
  // The four numbers are read before any is set, so that a placement stored in part leaves
  // the form as it was.
  if (!ReadInteger(*s, "Top", top) || !ReadInteger(*s, "Left", left) || !ReadInteger(*s, "Height", height) ||
      !ReadInteger(*s, "Width", width) || height <= 0 || width <= 0)
    return false;
  // Placing a window takes it out of the maximised state: the state it had is kept aside.
  // The stored place is kept on a screen: a size saved for a larger screen, or a position on
  // a screen since removed, never makes the window huge or hides it.
  const Qt::WindowStates before = form_->windowState();
  platform::SetGeometryOnScreen(form_, left, top, width, height);
  const QChar third = state.size() >= 3 ? state[2] : QChar();
  const Qt::WindowStates bits = before & ~kStateBits;
  if (third == QLatin1Char('n')) form_->setWindowState(bits | Qt::WindowMinimized);
  else if (third == QLatin1Char('r')) form_->setWindowState(bits);
  else if (third == QLatin1Char('x')) form_->setWindowState(bits | Qt::WindowMaximized);
  else form_->setWindowState(before);
  return true;
}
