#pragma once
// Answers the 3D option dialog without a window: each ask is recorded; OK stores the given
// answers for the kind asked (as the dialog's OK does), or the dialog is closed without OK.
#include <string>
#include <vector>

#include "engine/component_3d_options.h"

// The option dialog of the tests: records each ask and answers it.
class AnsweringOptionDialog : public Option3DDialog {
 public:
  struct Ask {
    uint8_t kind;
    std::string section;
    bool sectionFound;
    TOption3D shown;  // the record as the dialog found it
  };
  AnsweringOptionDialog() : previous_(SetOption3DDialog(this)) {}
  ~AnsweringOptionDialog() override { SetOption3DDialog(previous_); }

  void Run(TOption3D& option) override {
    asks.push_back({option.Kind, option.Section, option.SectionFound, option});
    if (!pressOk) return;
    switch (option.Kind) {
      case kOptionLed:
        option.Color = answer.Color;
        option.Transparency = answer.Transparency;
        option.RaiseHeight = answer.RaiseHeight;
        break;
      case kOptionJumper: option.Jumper = answer.Jumper; break;
      case kOptionSocket: option.Socket = answer.Socket; break;
      case kOptionLogo: option.Logo = answer.Logo; break;
      case kOptionQuartz: option.QuartzHeight = answer.QuartzHeight; break;
      default: break;
    }
    WriteOption3D(option);
  }

  bool pressOk = true;
  TOption3D answer = [] {
    TOption3D a;
    DefaultOption3D(a);
    return a;
  }();
  std::vector<Ask> asks;

 private:
  Option3DDialog* previous_;
};

// Restores the option record and its mode after a test.
struct OptionRecordGuard {
  OptionRecordGuard() : saved(Option3D) {}
  ~OptionRecordGuard() { Option3D = saved; }
  TOption3D saved;
};
