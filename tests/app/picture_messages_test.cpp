// Why a thumbnail is refused, as the main window's status bar and the image window say it,
// in the language the user chose: a damaged PNG and a ".jpg" that holds no picture.
#include <gtest/gtest.h>

#include <QLabel>
#include <QRadioButton>
#include <array>

#include "app/image_window.h"
#include "app/main_window.h"
#include "app/pack_lines_model.h"
#include "app_support.h"
#include "engine/engine.h"
#include "modal_answer.h"
#include "platform/qtext.h"

using platform::FromQ;
using testing_support::ReadFile;
using testing_support::WriteFile;

namespace {

// The index of the first line of the open pack file that calls `macro`.
int LineCalling(TChild& w, const std::string& macro) {
  for (int i = 0; i < w.Lines()->Count(); ++i) {
    std::string field;
    if (IsDataLine(w.Lines()->Line(i)) && GetLineField(w.Lines()->Line(i), 31, field) && field == macro + "(") return i;
  }
  return -1;
}

uint32_t Be32At(const std::string& bytes, size_t at) {
  const auto* b = reinterpret_cast<const unsigned char*>(bytes.data() + at);
  return (uint32_t{b[0]} << 24) | (uint32_t{b[1]} << 16) | (uint32_t{b[2]} << 8) | b[3];
}

}  // namespace

TEST(PictureMessages, ARefusedThumbnailSaysWhyInTheChosenLanguageInTheStatusAndTheImageWindow) {
  RunningProgram win;
  TChild& w = win.w();
  win.Click("Button1");  // cd3d_pack.dat, its thumbnails beside it
  const int to92 = LineCalling(w, "CD3D_TO92"), dil8 = LineCalling(w, "CD3D_DIL8");
  ASSERT_GE(to92, 0);
  ASSERT_GE(dil8, 0);
  // The TO92 thumbnail cut in its pixels, as a copy stopped short leaves it.
  const std::string damaged = dir_vignette + "CD3D_TO92.png";
  const std::string whole = ReadFile(damaged);
  const size_t idat = whole.find("IDAT") - 4;
  WriteFile(damaged, whole.substr(0, idat + 8 + 629));
  const std::string length = std::to_string(Be32At(whole, idat));
  // A DIL8 thumbnail named ".jpg" (found before its ".png") that holds no JPEG nor any picture.
  const std::string unknown = dir_vignette + "CD3D_DIL8.jpg";
  WriteFile(unknown, std::string(400, 'Z'));

  const struct {
    QRadioButton* button;
    std::string failed;
    std::array<std::string, 2> reasons;  // TO92, DIL8
  } rows[] = {
      {w.RB_EN, "Failed: ",
       {"PNG: IDAT chunk of " + length + " bytes: only 625 left in the file",
        "picture content not recognised (neither BMP, GIF, JPEG nor PNG)"}},
      {w.RB_ES, "Fallado: ",
       {"PNG: bloque IDAT de " + length + " bytes: solo quedan 625 en el archivo",
        "contenido de imagen no reconocido (ni BMP, ni GIF, ni JPEG, ni PNG)"}},
      {w.RB_FR, "Echec: ",
       {"PNG: bloc IDAT de " + length + " octets: il n'en reste que 625 dans le fichier",
        "contenu d'image non reconnu (ni BMP, ni GIF, ni JPEG, ni PNG)"}},
  };
  for (const auto& row : rows) {
    win.Click(row.button);
    const std::pair<int, std::string> thumbnails[] = {{to92, damaged}, {dil8, unknown}};
    for (size_t t = 0; t < 2; ++t) {
      const auto& [line, file] = thumbnails[t];
      const std::string said = file + ": " + row.reasons[t];
      win.Select(line);
      EXPECT_EQ(w.ImageBaseName, file);
      EXPECT_TRUE(w.Image3D->pixmap().isNull()) << file;
      EXPECT_EQ(win.Status(), row.failed + said);
      // The image window ("Voir...") says the same in its second line, in red.
      std::string shown, style;
      AnswerModal<TDlg100>([&](TDlg100& d) {
        shown = FromQ(d.Label2->text());
        style = FromQ(d.Label2->styleSheet());
        EXPECT_TRUE(d.Image->pixmap().isNull()) << file;
        d.accept();
      });
      win.Click("Button24");
      EXPECT_EQ(shown, said);
      EXPECT_EQ(style, "color: red");
    }
  }
}
