#include "app/dialog_state.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGuiApplication>
#include <QLineEdit>
#include <QListWidget>
#include <QRadioButton>
#include <QScreen>
#include <QWidget>
#include <algorithm>
#include <functional>
#include <limits>
#include <vector>

#include "common/controls/check_list_box.h"
#include "common/controls/color_panel.h"
#include "common/controls/number_entry.h"
#include "common/text_and_numbers.h"
#include "platform/gui/window_placement.h"
#include "platform/numbers.h"
#include "platform/paths.h"
#include "platform/profile.h"
#include "platform/qtext.h"

namespace {

// The controls whose state is kept, in creation order. A control kept whole (a numeric entry,
// a colour panel, a combo box) is not searched for inner controls.
void CollectControls(QObject* parent, std::vector<QWidget*>& out) {
  for (QObject* child : parent->children()) {
    auto* w = qobject_cast<QWidget*>(child);
    if (!w) continue;
    if (!w->objectName().isEmpty()) out.push_back(w);
    if (qobject_cast<TSaisieNombre*>(w) || qobject_cast<TColorPanel*>(w) || qobject_cast<QComboBox*>(w) ||
        qobject_cast<QAbstractItemView*>(w))
      continue;
    CollectControls(w, out);
  }
}

// Keys "<name>0", "<name>1"... that earlier versions wrote for the items of a plain list box,
// whose items Qt makes checkable: they are not read, and a save drops them, so that a long
// search hit list does not stay in the file. A key that names a control is kept.
void DropItemKeys(platform::ProfileEdit& ini, const std::string& section, const std::string& name,
                  const std::vector<std::string>& controlNames) {
  for (const std::string& key : ini.ReadSectionKeys(section)) {
    if (key.size() <= name.size() || !platform::SameNameNoCase(key.substr(0, name.size()), name) ||
        key.find_first_not_of("0123456789", name.size()) != std::string::npos)
      continue;
    const bool control = std::any_of(controlNames.begin(), controlNames.end(),
                                     [&](const std::string& c) { return platform::SameNameNoCase(c, key); });
    if (!control) ini.DeleteKey(section, key);
  }
}

std::string Real(double value) { return FloatToTextTrim(value, 15); }

double ReadReal(const platform::ProfileEdit& ini, const std::string& section, const std::string& key) {
  double value = 0;
  if (!platform::ParseReal(ini.ReadString(section, key, ""), value)) return 0.0;
  return value;
}

// A stored whole number, read as the profile's integers are (platform::ParseInteger, blanks
// around it aside), that a 32-bit int holds. Anything else, a value that would wrap
// included, does not read, and the caller takes its default.
bool ReadInt32(const platform::ProfileEdit& ini, const std::string& section, const std::string& key, int& value) {
  std::string text = ini.ReadString(section, key, "");
  text.erase(text.find_last_not_of(" \t") + 1);
  long long n = 0;
  if (!platform::ParseInteger(text, n) || n > std::numeric_limits<int>::max() || n < std::numeric_limits<int>::min())
    return false;
  value = static_cast<int>(n);
  return true;
}

int ReadInt32Or(const platform::ProfileEdit& ini, const std::string& section, const std::string& key, int fallback) {
  int value = 0;
  return ReadInt32(ini, section, key, value) ? value : fallback;
}

QSize ScreenSize(const QWidget* form) {
  const QScreen* screen = form->screen() ? form->screen() : QGuiApplication::primaryScreen();
  return screen ? screen->geometry().size() : QSize(1024, 768);
}

int WindowStateNumber(const QWidget* form) {
  if (form->isMaximized()) return 2;
  if (form->isMinimized()) return 1;
  return 0;
}

// The placement keys, in their order. The position is that of the frame, as a window is
// moved by it; the size that of the window's own area. Both are the normal ones, also
// while the form is maximised or minimised.
void WritePlacement(QWidget* form, platform::ProfileEdit& ini, const std::string& section) {
  const bool normalState = !form->isMaximized() && !form->isMinimized();
  const QRect normal = normalState ? form->geometry() : form->normalGeometry();
  // pos() is the frame's corner, shown or hidden (the frame a window last had is kept).
  const QPoint corner = normalState ? form->pos() : normal.topLeft();
  ini.WriteInteger(section, "left", corner.x());
  ini.WriteInteger(section, "top", corner.y());
  ini.WriteInteger(section, "width", normal.width());
  ini.WriteInteger(section, "height", normal.height());
  ini.WriteInteger(section, "state", WindowStateNumber(form));
}

void ReadPlacement(QWidget* form, const platform::ProfileEdit& ini, const std::string& section) {
  const int state = ReadInt32Or(ini, section, "state", 0);
  if ((state & 0xFF) == 2) {
    form->setWindowState(form->windowState() | Qt::WindowMaximized);
    return;
  }
  // A value that does not read takes its default; what is read is kept on a screen, so that
  // a size saved for a larger screen, or a position on a screen since removed, never hides
  // the window or makes it huge.
  const QSize screen = ScreenSize(form);
  // A size of nothing is no size: it reads as the default too.
  int width = ReadInt32Or(ini, section, "width", form->width());
  int height = ReadInt32Or(ini, section, "height", form->height());
  if (width <= 0) width = form->width();
  if (height <= 0) height = form->height();
  const int left = ReadInt32Or(ini, section, "left", (screen.width() - form->width()) / 2);
  const int top = ReadInt32Or(ini, section, "top", (screen.height() - form->height()) / 2);
  // A saved minimised state is not restored.
  form->setWindowState(form->windowState() & ~(Qt::WindowMinimized | Qt::WindowMaximized));
  platform::PlaceOnScreen(form, left, top, width, height);
}

}  // namespace

bool SaveFormState(QWidget* form, const std::string& iniFile, bool withPlacement, std::string* error) {
  // Read once, written once: every key in memory, then one safe replace of the file.
  platform::ProfileEdit ini(iniFile);
  const std::string section = platform::FromQ(form->objectName());
  std::string refused;  // why the first value refused could not be kept
  auto put = [&](const std::string& key, const std::string& value) {
    std::string why;
    if (!ini.WriteString(section, key, value, &why) && refused.empty()) refused = key + ": " + why;
  };
  auto flag = [](bool b) { return std::string(b ? "1" : "0"); };
  std::vector<QWidget*> controls;
  CollectControls(form, controls);
  std::vector<std::string> names;
  for (const QWidget* w : controls) names.push_back(platform::FromQ(w->objectName()));
  for (size_t n = 0; n < controls.size(); ++n) {
    QWidget* w = controls[n];
    const std::string& name = names[n];
    if (auto* c = qobject_cast<QCheckBox*>(w)) put(name, flag(c->isChecked()));
    if (auto* r = qobject_cast<QRadioButton*>(w)) put(name, flag(r->isChecked()));
    if (auto* c = qobject_cast<QComboBox*>(w)) put(name, platform::IntToText(c->currentIndex()));
    if (auto* l = qobject_cast<QListWidget*>(w)) put(name, platform::IntToText(l->currentRow()));
    if (auto* l = qobject_cast<TCheckListBox*>(w)) {
      for (int i = 0; i < l->count(); ++i) put(name + platform::IntToText(i), flag(l->Checked(i)));
    } else if (qobject_cast<QListWidget*>(w)) {
      DropItemKeys(ini, section, name, names);
    }
    if (auto* s = qobject_cast<TSaisieNombre*>(w))
      put(name, s->Mode() == TModeSN::mLongint ? platform::IntToText(s->ValeurI()) : Real(s->ValeurR()));
    if (auto* e = qobject_cast<QLineEdit*>(w)) put(name, platform::FromQ(e->text()));
    if (auto* p = qobject_cast<TColorPanel*>(w)) put(name, platform::IntToText(p->Color()));
  }
  if (withPlacement) WritePlacement(form, ini, section);
  std::string why;
  const bool saved = ini.Save(&why);
  if (saved && refused.empty()) return true;
  if (error) *error = saved ? refused : why;
  return false;
}

void LoadFormState(QWidget* form, const std::string& iniFile, bool withPlacement) {
  const platform::ProfileEdit ini(iniFile);
  const std::string section = platform::FromQ(form->objectName());
  if (!ini.SectionExists(section)) {
    if (withPlacement) CentreForm(form);
    return;
  }
  std::vector<QWidget*> controls;
  CollectControls(form, controls);
  for (QWidget* w : controls) {
    const std::string name = platform::FromQ(w->objectName());
    const bool present = ini.KeyExists(section, name);
    auto integer = [&] { return ReadInt32Or(ini, section, name, 0); };
    // Set as code sets them: a change signals as it would from the user.
    if (auto* c = qobject_cast<QCheckBox*>(w); c && present) c->setChecked(integer() != 0);
    if (auto* r = qobject_cast<QRadioButton*>(w); r && present) r->setChecked(integer() != 0);
    if (auto* c = qobject_cast<QComboBox*>(w); c && present) c->setCurrentIndex(integer());
    if (auto* l = qobject_cast<QListWidget*>(w); l && present) l->setCurrentRow(integer());
    // Each item the box holds now, with or without its key: a missing one unchecks it.
    if (auto* l = qobject_cast<TCheckListBox*>(w))
      for (int i = 0; i < l->count(); ++i)
        l->SetChecked(i, ReadInt32Or(ini, section, name + platform::IntToText(i), 0) != 0);
    if (auto* s = qobject_cast<TSaisieNombre*>(w); s && present) {
      if (s->Mode() == TModeSN::mLongint) s->SetValeurI(integer());
      else s->SetValeurR(ReadReal(ini, section, name));
    }
    if (auto* e = qobject_cast<QLineEdit*>(w); e && present)
      e->setText(platform::ToQ(ini.ReadString(section, name, "")));
    if (auto* p = qobject_cast<TColorPanel*>(w); p && present) p->SetColor(static_cast<int32_t>(integer()));
  }
  if (withPlacement) ReadPlacement(form, ini, section);
}

void SaveFormPlacement(QWidget* form, const std::string& iniFile) {
  platform::ProfileEdit ini(iniFile);
  WritePlacement(form, ini, platform::FromQ(form->objectName()));
  ini.Save();
}

void LoadFormPlacement(QWidget* form, const std::string& iniFile) {
  ReadPlacement(form, platform::ProfileEdit(iniFile), platform::FromQ(form->objectName()));
}

void CentreForm(QWidget* form) {
  // Centred on the screen, and kept on it when the form is larger than the screen.
  const QSize screen = ScreenSize(form);
  platform::PlaceOnScreen(form, (screen.width() - form->width()) / 2, (screen.height() - form->height()) / 2,
                          form->width(), form->height());
}
