#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QScreen>
#include <QSettings>
#include <QWidget>

#include "localisation/gui/form_placement_storage.h"
#include <QDir>

#include "platform/qtext.h"
#include "test_support.h"

namespace {

// Stores values under the group directly, as an earlier run or a hand edit left them.
void Store(const std::string& subKey, const std::vector<std::pair<const char*, QString>>& values) {
  QSettings s(QSettings::NativeFormat, QSettings::UserScope, QStringLiteral("HKEY_CURRENT_USER"), QString());
  s.beginGroup(platform::ToQ(subKey).replace(QLatin1Char('\\'), QLatin1Char('/')));
  for (const auto& [name, value] : values) s.setValue(QLatin1String(name), value);
}

// A form carrying a placement component, created with the form.
struct Form {
  explicit Form(const std::string& subKey, QRect geometry = QRect(10, 20, 150, 90)) {
    widget = new QWidget;
    widget->setGeometry(geometry);
    storage = new TLocFormStorage(widget);
    storage->SetSubKey(subKey);
  }
  ~Form() { delete widget; }  // the component saves as it goes
  QRect Geometry() const { return widget->geometry(); }
  QWidget* widget;
  TLocFormStorage* storage;
};

TEST(FormStorage, SavedPlacementComesBackTable) {
  struct Case {
    const char* name;
    Qt::WindowState saved;
    const char* state;
    bool positionWritten;
  } cases[] = {
      {"normal", Qt::WindowNoState, "Normal", true},
      {"maximised", Qt::WindowMaximized, "Maximized", false},
      {"minimised", Qt::WindowMinimized, "Minimized", false},
  };
  int n = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string key = "Software\\Ovrel\\Pakvue\\Placement" + std::to_string(++n);
    // An earlier run in the normal state left a position and size.
    Store(key, {{"State", "Normal"}, {"Top", "40"}, {"Left", "30"}, {"Height", "200"}, {"Width", "320"}});
    {
      Form form(key, QRect(100, 50, 300, 250));
      form.widget->setWindowState(c.saved);
    }
    QSettings s(QSettings::NativeFormat, QSettings::UserScope, QStringLiteral("HKEY_CURRENT_USER"), QString());
    s.beginGroup(platform::ToQ(key).replace(QLatin1Char('\\'), QLatin1Char('/')));
    EXPECT_EQ(s.value("State").toString(), QString::fromLatin1(c.state));
    const QRect expected = c.positionWritten ? QRect(100, 50, 300, 250) : QRect(30, 40, 320, 200);
    EXPECT_EQ(s.value("Left").toInt(), expected.x());
    EXPECT_EQ(s.value("Top").toInt(), expected.y());
    EXPECT_EQ(s.value("Width").toInt(), expected.width());
    EXPECT_EQ(s.value("Height").toInt(), expected.height());

    Form again(key);
    EXPECT_TRUE(again.storage->Loaded());
    EXPECT_EQ(again.Geometry(), expected);  // position and size first, then the state
    EXPECT_EQ(again.widget->windowState() & (Qt::WindowMinimized | Qt::WindowMaximized), Qt::WindowStates(c.saved));
    again.storage->SetActive(false);
  }
}

// Nothing stored, or values that do not read: the form keeps its own placement and state.
TEST(FormStorage, PlacementThatDoesNotReadTable) {
  struct Case {
    const char* name;
    std::vector<std::pair<const char*, QString>> values;
  } cases[] = {
      {"first run", {}},
      {"a value that is not a number", {{"State", "Maximized"}, {"Top", "40"}, {"Left", "30"}, {"Height", "200"}, {"Width", "wide"}}},
      {"a value missing", {{"State", "Minimized"}, {"Top", "40"}, {"Left", "30"}, {"Width", "320"}}},
      {"a negative size", {{"State", "Normal"}, {"Top", "40"}, {"Left", "30"}, {"Height", "-5"}, {"Width", "320"}}},
  };
  int n = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string key = "Software\\Ovrel\\Pakvue\\Unread" + std::to_string(++n);
    Store(key, c.values);
    Form form(key, QRect(10, 20, 150, 90));
    EXPECT_FALSE(form.storage->Loaded());
    EXPECT_EQ(form.Geometry(), QRect(10, 20, 150, 90));
    EXPECT_EQ(form.widget->windowState(), Qt::WindowNoState);
    form.storage->SetActive(false);
  }
  // A state of another spelling places the form and leaves its state.
  Store("Odd", {{"State", "Odd"}, {"Top", "1"}, {"Left", "2"}, {"Height", "30"}, {"Width", "40"}});
  Form odd("Odd");
  odd.widget->setWindowState(Qt::WindowMaximized);
  EXPECT_TRUE(odd.storage->Loaded());
  EXPECT_EQ(odd.Geometry(), QRect(2, 1, 40, 30));
  EXPECT_EQ(odd.widget->windowState(), Qt::WindowMaximized);
  odd.storage->SetActive(false);
}

// A stored placement no screen can show is brought back onto the screen; values that do not
// read as a 32-bit integer (text, or a number that would wrap) leave the form as it was.
TEST(FormStorage, StoredPlacementStaysOnTheScreenTable) {
  const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
  const QRect before(10, 20, 150, 90);
  struct Case {
    const char* name;
    const char *left, *top, *width, *height;
    bool applied;
    QRect expected;
  } cases[] = {
      {"huge", "10", "20", "99999999", "5000000", true, area},
      {"largest int", "300", "200", "2147483647", "2147483647", true, area},
      {"wrapped width", "30", "40", "4294967446", "90", false, before},
      {"wrapped position", "4294967326", "40", "150", "90", false, before},
      {"negative position", "-5000", "-3000", "150", "90", true, {area.left(), area.top(), 150, 90}},
      {"off-screen", "5000", "-3000", "150", "90", true, {area.right() + 1 - 150, area.top(), 150, 90}},
      {"off-screen below", "40", "90000", "150", "90", true, {40, area.bottom() + 1 - 90, 150, 90}},
      {"text", "gauche", "40", "150", "90", false, before},
      {"zero size", "30", "40", "0", "90", false, before},
      {"on the screen", "30", "40", "320", "200", true, {30, 40, 320, 200}},
  };
  int n = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string key = "Software\\Ovrel\\Pakvue\\Screen" + std::to_string(++n);
    Store(key, {{"State", "Normal"}, {"Top", c.top}, {"Left", c.left}, {"Height", c.height}, {"Width", c.width}});
    Form form(key, before);
    EXPECT_EQ(form.storage->Loaded(), c.applied);
    EXPECT_EQ(form.Geometry(), c.expected);
    EXPECT_TRUE(area.contains(form.widget->frameGeometry()));
    form.storage->SetActive(false);
  }
}

// A settings file that cannot be written: the component says so, here and when it goes.
TEST(FormStorage, APlacementThatCannotBeWrittenIsReported) {
  testing_support::RecordingMessages messages;
  QWidget w;
  auto* storage = new TLocFormStorage(&w);
  const QString file = platform::ToQ(storage->FileName());
  QFile::remove(file);
  ASSERT_TRUE(QDir().mkpath(file));  // a folder where the file should be
  std::string error;
  EXPECT_FALSE(storage->Save(&error));
  EXPECT_NE(error.find("could not be saved"), std::string::npos) << error;
  delete storage;
  ASSERT_EQ(messages.entries.size(), 1u);
  EXPECT_EQ(messages.entries[0].text, error);
  QDir(file).removeRecursively();
}

TEST(FormStorage, InactiveWritesNothingAndRootKeysMapToTheirHandles) {
  {
    Form form("Software\\Inactive");
    form.storage->SetActive(false);
    EXPECT_FALSE(form.storage->Loaded());
  }
  QSettings s(QSettings::NativeFormat, QSettings::UserScope, QStringLiteral("HKEY_CURRENT_USER"), QString());
  EXPECT_FALSE(s.childGroups().contains(QStringLiteral("Software")) && s.value("Software/Inactive/State").isValid());
  EXPECT_FALSE(s.value("Software/Inactive/State").isValid());
  QWidget w;
  TLocFormStorage storage(&w);
  EXPECT_EQ(storage.RegRootKey(), TMyHKeyType::locHKEY_CURRENT_USER);
  EXPECT_EQ(storage.RootKey(), 0x80000001u);
  const std::pair<TMyHKeyType, uint32_t> roots[] = {
      {TMyHKeyType::locHKEY_CLASSES_ROOT, 0x80000000u}, {TMyHKeyType::locHKEY_LOCAL_MACHINE, 0x80000002u},
      {TMyHKeyType::locHKEY_USERS, 0x80000003u},        {TMyHKeyType::locHKEY_CURRENT_CONFIG, 0x80000005u},
      {TMyHKeyType::locHKEY_DYN_DATA, 0x80000006u},     {TMyHKeyType::locHKEY_CURRENT_USER, 0x80000001u}};
  for (const auto& [root, handle] : roots) {
    storage.SetRegRootKey(root);
    EXPECT_EQ(storage.RootKey(), handle);
  }
  // The user's file lies in the test's own configuration folder.
  EXPECT_EQ(storage.FileName(), platform::FromQ(qEnvironmentVariable("XDG_CONFIG_HOME")) + "/HKEY_CURRENT_USER.conf");
  storage.SetActive(false);
}

}  // namespace
