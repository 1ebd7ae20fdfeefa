#pragma once
// The placement of a form (window state, position and size) kept in the settings: restored
// when the form has been built, saved when the component goes with the form.
//
// The settings are QSettings in its native format. The root key names the organisation, so
// that HKEY_CURRENT_USER is the file "HKEY_CURRENT_USER.conf" of the user's configuration
// folder ($XDG_CONFIG_HOME); the machine-wide roots use the system scope. SubKey ("\" or "/"
// between its parts) is the group. Under it: "State" ("Normal", "Minimized" or "Maximized"),
// and, written only in the normal state, "Top", "Left", "Height" and "Width".
#include <QObject>
#include <cstdint>
#include <string>

class QWidget;

enum class TMyHKeyType : uint8_t {
  locHKEY_CURRENT_USER, locHKEY_CLASSES_ROOT, locHKEY_LOCAL_MACHINE, locHKEY_USERS,
  locHKEY_CURRENT_CONFIG, locHKEY_DYN_DATA
};

// Keeps its form's placement in the settings.
class TLocFormStorage : public QObject {
  Q_OBJECT
 public:
  // The form owns the component and must be a top-level window.
  explicit TLocFormStorage(QWidget* form);
  // Saves the placement; a failure is shown as a warning, since it cannot go further.
  ~TLocFormStorage() override;

  bool Active() const { return active_; }
  void SetActive(bool v) { active_ = v; }
  const std::string& SubKey() const { return subKey_; }
  void SetSubKey(const std::string& v) { subKey_ = v; }
  TMyHKeyType RegRootKey() const { return regRootKey_; }
  void SetRegRootKey(TMyHKeyType v);
  uint32_t RootKey() const { return rootKey_; }  // the registry handle value of the root

  // Restores the stored placement (called once the form is built). A placement stored in
  // part, with a value that does not read as a 32-bit integer, or with a size of nothing, is
  // not applied: the form keeps what it had. An applied placement is kept on a screen: no
  // larger than the screen's available area and lying wholly on it. True when a placement
  // was applied.
  bool Loaded();
  // Writes the placement now. False, with the reason in `error`, when it could not be written.
  bool Save(std::string* error = nullptr);
  // The settings file of the root key.
  std::string FileName() const;

 private:
  QWidget* form_;
  bool active_ = true;
  std::string subKey_;
  TMyHKeyType regRootKey_ = TMyHKeyType::locHKEY_CURRENT_USER;
  uint32_t rootKey_ = 0x80000001u;
};
