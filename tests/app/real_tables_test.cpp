#include <gtest/gtest.h>

#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include "app/main_window.h"
#include "app/pack_lines_model.h"
#include "app_support.h"
#include "platform/qtext.h"
#include "platform/textfile.h"

using testing_support::ReadFile;

namespace {

// Eagle3D's real tables, kept with the tests (GPL-2, licence beside them).
std::string EagleTable(const char* name) { return std::string(PAKVUE_SOURCE_DIR) + "/tests/data/eagle3d/" + name; }

}  // namespace

// Every line of Eagle3D's tables reads; a line stored unedited saves the file byte for byte
// (LF, UTF-8 kept); the comment of a 33-field line can be set through its field button.
TEST(RealTables, OpenStoreUneditedAndSetAComment) {
  for (const char* name : {"3dpack.dat", "3dusrpac.dat"}) {
    const std::string original = ReadFile(EagleTable(name));
    RunningProgram win([&](ProgramTree& t) { testing_support::WriteFile(t.root / ("3D/" + std::string(name)), original); });
    win.Click(win.w().RBEA);
    win.Click(win.w().Button2);
    if (std::string(name) == "3dusrpac.dat") win.Click(win.w().Button20);
    const std::string path = win.tree.root / ("3D/" + std::string(name));
    ASSERT_EQ(win.w().PackFileName, path);
    platform::Lines lines;
    platform::SplitTextLines(original, lines);
    ASSERT_EQ(win.w().Lines()->Count(), static_cast<int>(lines.size()));
    // Store some lines unedited: the file keeps its bytes.
    for (int i : {0, 1, static_cast<int>(lines.size()) / 2, static_cast<int>(lines.size()) - 1}) {
      win.Select(i);
      win.Click(win.w().BtnL1);
      ASSERT_EQ(win.Status(), "Succès: Ecriture: " + path);
    }
    EXPECT_EQ(ReadFile(path), original) << name;

    // The first 33-field line gets a comment: ":" and the text are appended.
    int i33 = -1;
    for (size_t i = 0; i < lines.size() && i33 < 0; ++i)
      if (std::count(lines[i].begin(), lines[i].end(), ':') == 32 && lines[i].back() != ':') i33 = static_cast<int>(i);
    if (i33 < 0) continue;
    win.Select(i33);
    EXPECT_TRUE(win.w().Edit_Comment->text().isEmpty());
    win.w().Edit_Comment->setText(QStringLiteral("Kommentar"));
    win.Click(win.w().Button21);
    win.Click(win.w().BtnL1);
    platform::Lines saved;
    platform::SplitTextLines(ReadFile(path), saved);
    ASSERT_EQ(saved.size(), lines.size());
    EXPECT_EQ(saved[static_cast<size_t>(i33)], lines[static_cast<size_t>(i33)] + ":Kommentar");
    lines[static_cast<size_t>(i33)] += ":Kommentar";
    EXPECT_EQ(saved, lines);
    EXPECT_EQ(ReadFile(path).find('\r'), std::string::npos);  // still LF
  }
}
