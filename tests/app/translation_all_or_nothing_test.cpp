// A load, merge or import of translations that fails at its last write to a real form (the
// main window, the 3D option dialog) leaves that form as it was: every text the failed pass
// had written (captions, hints, tab captions and hints, combo items and their captions, the
// numeric entries' texts), the selections, the fonts and the component's language.
#include <gtest/gtest.h>

#include <QComboBox>
#include <algorithm>
#include <functional>
#include <map>
#include <new>

#include "../localisation/ltb_test_support.h"
#include "app/main_window.h"
#include "app_support.h"
#include "common/controls/drawn_page_control.h"
#include "engine/gui/component_3d_options_dialog.h"
#include "localisation/gui/loc_form.h"
#include "localisation/loc_component_stream.h"
#include "localisation/loc_data_only_form.h"
#include "localisation/loc_lists_change.h"
#include "localisation/ltb_file.h"
#include "platform/qtext.h"
#include "translation_support.h"

namespace {

using testing_support::TempFolder;

// One real form, made anew for each run: the main window of a running program, or a 3D
// option dialog over it.
struct RealForm {
  const char* className;
  // Lines of the translation file for the form (its class name before each key): every kind
  // of text the pass writes, in the three languages.
  const char* sections;
  std::vector<std::string> written;  // things a load changes, as FormState names them
  std::vector<std::string> extended;  // and those that its extended items change
  std::function<QWidget*(RunningProgram&, std::unique_ptr<QWidget>&)> make;
};

const char* const kChildSections =
    "[Captions]\r\nTChild.TChild=Titre neuf~Titulo nuevo~New title~\r\nTChild.Label1=Fichiers neufs :~Nuevos:~New files:~\r\n"
    "TChild.TabSheet2=Image neuve~Imagen nueva~New picture~\r\nTChild.BtnL2=Insérer là~Insertar ahí~Insert there~\r\n"
    "[Hints]\r\nTChild.Button1=Lire le fichier~Leer el archivo~Read the file~\r\n"
    "[Fonts]\r\nTChild.TChild=Courier New~Courier New~Courier New~\r\n"
    "[CharSets]\r\nTChild.TChild=GREEK_CHARSET~GREEK_CHARSET~GREEK_CHARSET~\r\n"
    "[Multilines]\r\nTChild.CBBBoitier.Items=un,deux~uno,dos~one,two~\r\n"
    "[Other]\r\nTChild.SNNbLigne.Texte1=Lignes~Lineas~Rows~\r\n"
    "[Collections]\r\nTChild.DrawnPageControl1.Tabs-0+.Hint=Champs~Campos~Fields~\r\n"
    "TChild.DrawnPageControl1.Pages-1+.Hint=Image~Imagen~Picture~\r\n"
    "TChild.CBBBoitier.Items-0+.Caption=premier~primero~first~\r\nTChild.CBBBoitier.Items-1+.Hint=second~segundo~second~\r\n"
    "[Extended]\r\nTChild.Label2.Font.Size=17~17~17~\r\nTChild.Label2.Font.Size_TypeKind=tkInteger\r\n"
    "TChild.CBBBoitier.maxVisibleItems=3~3~3~\r\nTChild.CBBBoitier.maxVisibleItems_TypeKind=tkInteger\r\n";

const char* const kOptionSections =
    "[Captions]\r\nTDlg3DOption.TDlg3DOption=Options neuves~Opciones nuevas~New options~\r\n"
    "TDlg3DOption.TabSheet4=Marque~Marca~Brand~\r\nTDlg3DOption.CBLogo=Une marque~Una marca~A brand~\r\n"
    "[Hints]\r\nTDlg3DOption.BitBtnOK=Valider~Validar~Confirm~\r\n"
    "[Fonts]\r\nTDlg3DOption.LabTitre=Courier New~Courier New~Courier New~\r\n"
    "[Multilines]\r\nTDlg3DOption.CBoxLogo.Items=a,b~a,b~a,b~\r\n"
    "[Other]\r\nTDlg3DOption.SNQUartz.Texte1=Hauteur~Altura~Height~\r\n"
    "[Collections]\r\nTDlg3DOption.PageCtl.Tabs-0+.Hint=Diode~Diodo~Diode~\r\n"
    "TDlg3DOption.PageCtl.Pages-2+.Caption=Socle~Zocalo~Base~\r\nTDlg3DOption.CBoxLogo.Items-1+.Caption=bee~be~bee~\r\n";

std::vector<RealForm> RealForms() {
  return {
      {"TChild", kChildSections,
       {"window title", "Label1.text", "BtnL2.text", "Button1.toolTip", "window font", "charset", "CBBBoitier.count",
        "CBBBoitier.currentIndex", "CBBBoitier.item0", "CBBBoitier.item1.tip", "DrawnPageControl1.tab0.tip",
        "DrawnPageControl1.tab1", "DrawnPageControl1.tab1.tip", "SNNbLigne/LabelTexte1.text"},
       {"Label2.font", "CBBBoitier.maxVisibleItems"},
       [](RunningProgram& p, std::unique_ptr<QWidget>&) -> QWidget* {
         // The package names of an Eagle line, the last one chosen.
         p.w().CBBBoitier->addItems({QStringLiteral("DIL8"), QStringLiteral("SO8"), QStringLiteral("TO92")});
         p.w().CBBBoitier->setCurrentIndex(2);
         return &p.w();
       }},
      {"TDlg3DOption", kOptionSections,
       {"window title", "CBLogo.text", "BitBtnOK.toolTip", "LabTitre.font", "CBoxLogo.count", "CBoxLogo.item1", "SNQUartz/LabelTexte1.text",
        "PageCtl.tab0.tip", "PageCtl.tab2"},
       {},
       [](RunningProgram& p, std::unique_ptr<QWidget>& holder) -> QWidget* {
         static TOption3D option;
         holder = std::make_unique<TDlg3DOption>(option, &p.w());
         auto* dialog = static_cast<TDlg3DOption*>(holder.get());
         dialog->CBoxLogo->setCurrentIndex(dialog->CBoxLogo->count() - 1);
         dialog->show();
         return dialog;
       }},
  };
}

// The file in the form's languages, and as an ".LTB" whose languages come in another order
// (so that the component's language changes with it).
struct Files {
  TempFolder dir;
  std::string text, ltb;
  explicit Files(const RealForm& form) {
    const std::string names = "[OPTIONS]\r\nDELIMITER=~\r\n[Language names - for internal use only!]\r\n";
    const std::string body = names + "Language_1=Francais\r\nLanguage_2=Spanish\r\nLanguage_3=Anglais\r\n" + form.sections;
    text = dir / "texts.txt";
    testing_support::WriteFile(text, body);
    // Read without a translation pass, which would drop the collections' lines that a form
    // without controls does not have.
    const std::string reordered = dir / "reordered.txt";
    testing_support::WriteFile(reordered, names + "Language_1=Anglais\r\nLanguage_2=Francais\r\nLanguage_3=Spanish\r\n" + form.sections);
    TLocDataOnlyForm data(form.className);
    TLocLang source(&data);
    source.LoadAllFromFile(reordered, true);
    EXPECT_EQ(source.FileError(), "");
    ltb = dir / "texts.LTB";
    testing_support::WriteFile(ltb, ltbtest::LtbFile({{form.className, WriteComponentStream(LangToStreamObject(source))}}));
  }
};

struct Way {
  const char* name;
  bool extended;  // whether it reads the extended items
  std::function<std::string(TLocLang&, const Files&)> run;  // the failure it reports, empty on success
};

const Way kWays[] = {
    {"LoadExtraFromFile", true, [](TLocLang& l, const Files& f) { return l.LoadExtraFromFile(f.text, true) ? std::string() : l.FileError(); }},
    {"MergeAllFromFileAndApply", false, [](TLocLang& l, const Files& f) { return l.MergeAllFromFileAndApply(f.text) ? std::string() : l.MergeError(); }},
    {"ImportLanguageAll", true, [](TLocLang& l, const Files& f) { return l.ImportLanguageAll(f.text, "Francais"), l.FileError(); }},
    {"LoadFromLTB", true, [](TLocLang& l, const Files& f) {
       try {
         LoadFromLTB(l, f.ltb);
         return std::string();
       } catch (const std::exception& e) {
         return std::string(e.what());
       }
     }},
};

// Counts the writes to the form; fails the n-th as an exhausted memory would.
class FormWrites {
 public:
  explicit FormWrites(int failing = 0) {
    SetLocStepHook([this, failing](TLocStep step) {
      if (step != TLocStep::Form) return;
      if (++count == failing) throw std::bad_alloc();
    });
  }
  ~FormWrites() { SetLocStepHook(nullptr); }
  int count = 0;
};

TEST(TranslationAllOrNothing, AFailureAtTheLastFormWriteLeavesTheRealFormAsItWas) {
  for (const RealForm& form : RealForms()) {
    const Files files(form);
    for (const Way& way : kWays) {
      SCOPED_TRACE(std::string(form.className) + ", " + way.name);
      // A run that nothing fails: every write the file makes, and how many.
      int writes = 0;
      std::map<std::string, QString> first, loaded;
      {
        RunningProgram p;
        std::unique_ptr<QWidget> holder;
        QWidget* w = form.make(p, holder);
        const auto before = first = FormState(w);
        FormWrites count;
        ASSERT_EQ(way.run(*FormLang(w), files), "");
        writes = count.count;
        loaded = FormState(w);
        const auto changed = ChangedState(before, loaded);
        std::vector<std::string> written = form.written;
        if (way.extended) written.insert(written.end(), form.extended.begin(), form.extended.end());
        for (const std::string& key : written)
          EXPECT_TRUE(std::any_of(changed.begin(), changed.end(), [&](const std::string& k) {
            return k == key || (k.size() > key.size() && k.compare(k.size() - key.size() - 1, std::string::npos, "/" + key) == 0);
          })) << key << " is not written";
        if (std::string(way.name) == "LoadFromLTB") {
          EXPECT_EQ(loaded["language"], QStringLiteral("Anglais 1"));
        }
      }
      ASSERT_GE(writes, static_cast<int>(form.written.size()));
      // The same run failing at its last write to the form.
      RunningProgram p;
      std::unique_ptr<QWidget> holder;
      QWidget* w = form.make(p, holder);
      const auto before = FormState(w);
      std::string failure;
      {
        FormWrites fail(writes);
        failure = way.run(*FormLang(w), files);
        EXPECT_EQ(fail.count, writes);
      }
      EXPECT_NE(failure, "");
      const auto after = FormState(w);
      for (const std::string& key : ChangedState(before, after)) ADD_FAILURE() << key << ": \"" << platform::FromQ(before.count(key) ? before.at(key) : QString()) << "\" became \"" << platform::FromQ(after.count(key) ? after.at(key) : QString()) << "\"";
      // Nothing is left behind: the same run then ends where the first one ended.
      EXPECT_EQ(way.run(*FormLang(w), files), "");
      // (What differed between the two programs before, their folders, may differ after.)
      for (const std::string& key : ChangedState(loaded, FormState(w)))
        if (first[key] == before.at(key)) ADD_FAILURE() << "after a second run, " << key;
    }
  }
}

}  // namespace
