// Why a thumbnail is refused, as the main window's status bar and the image window say it,
// in the language the user chose: a damaged PNG, a ".jpg" that holds no picture, a JPEG and a
// GIF whose data cannot fill the picture they declare, a JPEG cut in its last rows, a GIF cut
// in its image data, a bitmap file over the file size limit, JPEGs whose scans repeat a step
// of their progression or are more than a progression holds, one cut inside a table, one
// whose APP0 segment has a length of 0, an arithmetic one cut in its data, one whose scans ask
// far more passes over its picture than real encoders' do, one whose components share an
// identifier its scans do not tell apart, and a bitmap cut in its rows; the picture-open dialog
// refuses what the thumbnails refuse.
#include <gtest/gtest.h>

#include <QFileDialog>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>
#include <array>
#include <filesystem>

#include "app/image_window.h"
#include "app/line_editor.h"
#include "app/main_window.h"
#include "app/pack_lines_model.h"
#include "app_support.h"
#include "engine/engine.h"
#include "gif_builder.h"
#include "imaging/picture_loader.h"
#include "jpeg_builder.h"
#include "largest_allocation.h"
#include "localisation/gui/translated_dialogs.h"
#include "modal_answer.h"
#include "platform/paths.h"
#include "platform/qtext.h"
#include "platform/textfile.h"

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

// Writes a 320 x 240 GIF cut half way through its image data at `cutGif`, and at `hugeBmp` a
// bitmap one byte over the file size limit (a sparse file: a real bitmap and a hole); both
// names are the program's Windows-1252 bytes.
void WriteCutGifAndHugeBitmap(const std::string& cutGif, const std::string& hugeBmp) {
  const std::string wholeGif = testing_support::SolidGif(320, 240);
  WriteFile(cutGif, wholeGif.substr(0, wholeGif.size() / 2));
  QImage bitmap(32, 24, QImage::Format_RGB32);
  bitmap.fill(Qt::blue);
  ASSERT_TRUE(bitmap.save(platform::ToQ(hugeBmp), "BMP"));
  std::filesystem::resize_file(platform::ToQ(hugeBmp).toStdString(), static_cast<uintmax_t>(kMaxPictureFileBytes + 1));
}

// An arithmetic JPEG cut in its data, one of 2,080 scans of one bit each declaring 6320 x 6320
// (694 passes over its blocks), and a progressive one whose components share one identifier.
void WriteCutCostlyAndSharedJpegs(const std::string& cut, const std::string& costly, const std::string& shared) {
  using testing_support::EncodeJpeg;
  const std::string arithmetic = EncodeJpeg(testing_support::PatternPicture(640, 480), {90, false, true});
  WriteFile(cut, arithmetic.substr(0, arithmetic.size() / 2));
  WriteFile(costly, testing_support::JpegDeclaring(testing_support::ArithmeticJpegOfOneBitScans(16, 16, 2080), 6320, 6320));
  testing_support::JpegOptions sharedId{90, true};
  sharedId.componentIds = {1, 1, 1};
  WriteFile(shared, EncodeJpeg(testing_support::PatternPicture(64, 48), sharedId));
}

// `path` cut half way, as a copy stopped short leaves it.
void CutInHalf(const std::string& path) {
  const std::string bytes = ReadFile(path);
  ASSERT_GT(bytes.size(), 1000u) << path;
  WriteFile(path, bytes.substr(0, bytes.size() / 2));
}

}  // namespace

TEST(PictureMessages, ARefusedThumbnailSaysWhyInTheChosenLanguageInTheStatusAndTheImageWindow) {
  RunningProgram win;
  TChild& w = win.w();
  win.Click("Button1");  // cd3d_pack.dat, its thumbnails beside it
  const int to92 = LineCalling(w, "CD3D_TO92"), dil8 = LineCalling(w, "CD3D_DIL8");
  const int led5 = LineCalling(w, "CD3D_LED_5MM"), elco8 = LineCalling(w, "CD3D_ELCO_8");
  const int led3 = LineCalling(w, "CD3D_LED_3MM"), sot23 = LineCalling(w, "CD3D_SOT23");
  const int capRadial = LineCalling(w, "CD3D_CAP_RADIAL");
  const int bands = LineCalling(w, "CD3D_RES_0207_BANDES"), name = LineCalling(w, "CD3D_RES_0207_NOM");
  const int value = LineCalling(w, "CD3D_RES_0207_VAL"), quartz = LineCalling(w, "CD3D_QUARTZ_HC49");
  const int cms1206 = LineCalling(w, "CD3D_CMS_1206");
  ASSERT_GE(bands, 0);
  ASSERT_GE(name, 0);
  ASSERT_GE(value, 0);
  ASSERT_GE(quartz, 0);
  ASSERT_GE(cms1206, 0);
  ASSERT_GE(to92, 0);
  ASSERT_GE(dil8, 0);
  ASSERT_GE(led5, 0);
  ASSERT_GE(elco8, 0);
  ASSERT_GE(led3, 0);
  ASSERT_GE(sot23, 0);
  ASSERT_GE(capRadial, 0);
  // The TO92 thumbnail cut in its pixels, as a copy stopped short leaves it.
  const std::string damaged = dir_vignette + "CD3D_TO92.png";
  const std::string thumbnail = ReadFile(damaged);
  const size_t idat = thumbnail.find("IDAT") - 4;
  WriteFile(damaged, thumbnail.substr(0, idat + 8 + 629));
  const std::string length = std::to_string(Be32At(thumbnail, idat));
  // A DIL8 thumbnail named ".jpg" (found before its ".png") that holds no JPEG nor any picture.
  const std::string unknown = dir_vignette + "CD3D_DIL8.jpg";
  WriteFile(unknown, std::string(400, 'Z'));
  // A LED_5MM thumbnail of 519 bytes whose frame declares 6324 x 6324, an ELCO_8 one cut
  // 2000 bytes before its end, and a LED_3MM GIF of 41 bytes declaring 6324 x 6324.
  using testing_support::EncodeJpeg;
  const std::string sparse = dir_vignette + "CD3D_LED_5MM.jpg";
  WriteFile(sparse, testing_support::JpegDeclaring(
                        EncodeJpeg(testing_support::SolidPicture(8, 8), {90, true, false, false}), 6324, 6324));
  const std::string cut = dir_vignette + "CD3D_ELCO_8.jpg";
  const std::string whole = EncodeJpeg(testing_support::PatternPicture(640, 480), {});
  WriteFile(cut, whole.substr(0, whole.size() - 2000));
  const std::string sparseGif = dir_vignette + "CD3D_LED_3MM.gif";
  WriteFile(sparseGif, testing_support::GifFile(
                           6324, 6324, {{0, 0, 6324, 6324, testing_support::GifLzw(std::string(4, '\x01'), 2), 2}}));
  // A SOT23 GIF cut half way through its image data, and a CAP_RADIAL bitmap one byte over
  // the file size limit.
  const std::string cutGif = dir_vignette + "CD3D_SOT23.gif";
  const std::string hugeBmp = dir_vignette + "CD3D_CAP_RADIAL.bmp";
  WriteCutGifAndHugeBitmap(cutGif, hugeBmp);
  const std::string hugeBytes = std::to_string(kMaxPictureFileBytes + 1);
  // A RES_0207_BANDES thumbnail of 12 KB, 4000 x 4000, whose AC band is sent 1,000 times; a
  // RES_0207_NOM one of 906 scans; a RES_0207_VAL one whose APP0 has a length of 0; a
  // QUARTZ_HC49 one, progressive, cut inside a table after its first scan.
  const std::string repeated = dir_vignette + "CD3D_RES_0207_BANDES.jpg";
  WriteFile(repeated, testing_support::ArithmeticJpegRepeatingBand(4000, 4000, 999));
  const std::string scans = dir_vignette + "CD3D_RES_0207_NOM.jpg";
  WriteFile(scans, testing_support::JpegWithScanRepeated(
                       EncodeJpeg(testing_support::SolidPicture(64, 64), {90, true, false, true, 0, true}), 1, 900));
  const std::string app0 = dir_vignette + "CD3D_RES_0207_VAL.jpg";
  WriteFile(app0, testing_support::JpegWithSegmentLength(whole, 0xE0, 0));
  const std::string table = dir_vignette + "CD3D_QUARTZ_HC49.jpg";
  const std::string progressive = EncodeJpeg(testing_support::PatternPicture(640, 480), {90, true});
  WriteFile(table, progressive.substr(0, testing_support::JpegSegmentsOf(progressive, 0xC4).back() + 9));
  // A DIL14_LOGO thumbnail coded arithmetically and cut in its data, a QUARTZ_HC49_NOM one of
  // 2,080 scans of one bit each declaring 6320 x 6320, a DIL16_NOM_LOGO one, progressive, whose
  // components share one identifier.
  const int logo14 = LineCalling(w, "CD3D_DIL14_LOGO"), quartzName = LineCalling(w, "CD3D_QUARTZ_HC49_NOM");
  const int logo = LineCalling(w, "CD3D_DIL16_NOM_LOGO");
  ASSERT_GE(logo14, 0);
  ASSERT_GE(quartzName, 0);
  ASSERT_GE(logo, 0);
  const std::string cutArithmetic = dir_vignette + "CD3D_DIL14_LOGO.jpg";
  const std::string costly = dir_vignette + "CD3D_QUARTZ_HC49_NOM.jpg";
  const std::string shared = dir_vignette + "CD3D_DIL16_NOM_LOGO.jpg";
  WriteCutCostlyAndSharedJpegs(cutArithmetic, costly, shared);
  // The CMS_1206 bitmap thumbnail cut half way.
  const std::string cutBmp = dir_vignette + "CD3D_CMS_1206.bmp";
  CutInHalf(cutBmp);

  const struct {
    QRadioButton* button;
    std::string failed;
    // TO92, DIL8, LED_5MM, ELCO_8, LED_3MM, SOT23, CAP_RADIAL, RES_0207_BANDES, RES_0207_NOM,
    // RES_0207_VAL, QUARTZ_HC49,
    // DIL14_LOGO, QUARTZ_HC49_NOM, DIL16_NOM_LOGO, CMS_1206
    std::array<std::string, 15> reasons;
  } rows[] = {
      {w.RB_EN, "Failed: ",
       {"PNG: IDAT chunk of " + length + " bytes: only 625 left in the file",
        "picture content not recognised (neither BMP, GIF, JPEG nor PNG)",
        "JPEG: not enough data: 3 bytes cannot fill a picture of 6324 x 6324 pixels",
        "JPEG: file cut short: its data ends before the end of the picture",
        "GIF: not enough data: 2 bytes cannot fill a picture of 6324 x 6324 pixels",
        "GIF: file cut short: its data ends before the end of the picture",
        "picture file too large: " + hugeBytes + " bytes",
        "JPEG: invalid progression: scan 3 repeats or skips a step",
        "JPEG: too many scans: 906, more than a whole progression holds (896 at most)",
        "JPEG: APP0 segment damaged: length 0 (at least 2)",
        "JPEG: file cut short: its data ends before the end of the picture",
        "JPEG: file cut short: its data ends before the end of the picture",
        "JPEG: scans too costly: 694 passes over the picture, more than a real progression asks (32 at most)",
        "JPEG: component identifier 1 shared: scan 2 does not say which component it codes",
        "BMP: file cut short: its data ends before the end of the picture"}},
      {w.RB_ES, "Fallado: ",
       {"PNG: bloque IDAT de " + length + " bytes: solo quedan 625 en el archivo",
        "contenido de imagen no reconocido (ni BMP, ni GIF, ni JPEG, ni PNG)",
        "JPEG: datos insuficientes: 3 bytes no pueden llenar una imagen de 6324 x 6324 píxeles",
        "JPEG: archivo truncado: sus datos terminan antes del final de la imagen",
        "GIF: datos insuficientes: 2 bytes no pueden llenar una imagen de 6324 x 6324 píxeles",
        "GIF: archivo truncado: sus datos terminan antes del final de la imagen",
        "archivo de imagen demasiado grande: " + hugeBytes + " bytes",
        "JPEG: progresión no válida: el barrido 3 repite u omite un paso",
        "JPEG: demasiados barridos: 906, más de los que cuenta una progresión entera (896 como máximo)",
        "JPEG: segmento APP0 dañado: longitud 0 (2 como mínimo)",
        "JPEG: archivo truncado: sus datos terminan antes del final de la imagen",
        "JPEG: archivo truncado: sus datos terminan antes del final de la imagen",
        "JPEG: barridos demasiado costosos: 694 pasadas sobre la imagen, más de las que pide una progresión real (32 "
        "como máximo)",
        "JPEG: identificador de componente 1 compartido: el barrido 2 no indica cuál codifica",
        "BMP: archivo truncado: sus datos terminan antes del final de la imagen"}},
      {w.RB_FR, "Echec: ",
       {"PNG: bloc IDAT de " + length + " octets: il n'en reste que 625 dans le fichier",
        "contenu d'image non reconnu (ni BMP, ni GIF, ni JPEG, ni PNG)",
        "JPEG: données insuffisantes: 3 octets ne peuvent remplir une image de 6324 x 6324 pixels",
        "JPEG: fichier tronqué: ses données s'arrêtent avant la fin de l'image",
        "GIF: données insuffisantes: 2 octets ne peuvent remplir une image de 6324 x 6324 pixels",
        "GIF: fichier tronqué: ses données s'arrêtent avant la fin de l'image",
        "fichier d'image trop grand: " + hugeBytes + " octets",
        "JPEG: progression invalide: le balayage 3 répète ou saute une étape",
        "JPEG: trop de balayages: 906, plus qu'une progression entière n'en compte (896 au plus)",
        "JPEG: segment APP0 endommagé: longueur 0 (2 au moins)",
        "JPEG: fichier tronqué: ses données s'arrêtent avant la fin de l'image",
        "JPEG: fichier tronqué: ses données s'arrêtent avant la fin de l'image",
        "JPEG: balayages trop coûteux: 694 passes sur l'image, plus qu'une progression réelle n'en demande (32 au plus)",
        "JPEG: identifiant de composante 1 partagé: le balayage 2 ne dit pas laquelle il code",
        "BMP: fichier tronqué: ses données s'arrêtent avant la fin de l'image"}},
  };
  for (const auto& row : rows) {
    win.Click(row.button);
    const std::pair<int, std::string> thumbnails[] = {
        {to92, damaged},     {dil8, unknown},   {led5, sparse}, {elco8, cut},   {led3, sparseGif}, {sot23, cutGif},
        {capRadial, hugeBmp}, {bands, repeated}, {name, scans},  {value, app0}, {quartz, table},
        {logo14, cutArithmetic}, {quartzName, costly}, {logo, shared}, {cms1206, cutBmp}};
    for (size_t t = 0; t < std::size(thumbnails); ++t) {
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

// When no picture is there, the image window names the one it looked for: its path without
// extension and the extensions tried, in red, whether it is opened from the main window
// ("Voir...") or from the line editor. A picture in another letter case is found as the
// thumbnail is; a macro name leading out of the thumbnail folder finds nothing there.
TEST(PictureMessages, TheImageWindowNamesThePictureItLookedFor) {
  auto line = [](const std::string& macro) {
    std::string s = "PKG:";
    for (int i = 1; i <= 30; ++i) s += "0:";
    return s + macro + ":DE:FR";
  };
  RunningProgram win([&](ProgramTree& t) {
    platform::WriteTextLines(t.root / "3D/cd3d_packperso.dat",
                             {line("ABSENT("), line("Mixed_Case("), line("../elsewhere/secret(")});
  });
  TChild& w = win.w();
  const std::string folder = win.tree.root / "Vignettes/";
  platform::CreateFolders(folder);
  platform::CreateFolders(win.tree.root / "elsewhere/");
  QImage red(8, 6, QImage::Format_RGB32);
  red.fill(Qt::red);
  ASSERT_TRUE(red.save(platform::ToQ(folder + "mixed_case.PNG")));
  ASSERT_TRUE(red.save(platform::ToQ(win.tree.root / "elsewhere/secret.png")));
  win.Click("Button14");
  dir_vignette = folder;

  const std::string tried = " (.bmp, .gif, .jpg, .png)";
  const struct {
    int line;
    std::string found;  // the picture shown; empty: none, and this is what was looked for
  } pictures[] = {
      {0, ""},
      {1, folder + "mixed_case.PNG"},
      {2, ""},
  };
  const std::string lookedFor[] = {folder + "ABSENT", "", folder + "../elsewhere/secret"};
  const struct {
    QRadioButton* button;
    std::string notFound, image;
  } languages[] = {
      {w.RB_EN, "Not found: ", "Image: "},
      {w.RB_ES, "No encontrado: ", "Imagen : "},
      {w.RB_FR, "Non trouvé: ", "Image: "},
  };
  struct Shown {
    std::string text, style;
    bool picture = false;
  };
  auto answer = [](Shown& shown) {
    AnswerModal<TDlg100>([&shown](TDlg100& d) {
      shown = {FromQ(d.Label2->text()), FromQ(d.Label2->styleSheet()), !d.Image->pixmap().isNull()};
      d.accept();
    });
  };
  for (const auto& language : languages) {
    win.Click(language.button);
    for (const auto& p : pictures) {
      SCOPED_TRACE(FromQ(language.button->objectName()) + ", line " + std::to_string(p.line));
      const std::string expected = p.found.empty() ? language.notFound + lookedFor[p.line] + tried
                                                   : language.image + p.found;
      win.Select(p.line);
      EXPECT_EQ(w.ImageBaseName, p.found);
      Shown fromWindow;
      answer(fromWindow);
      win.Click("Button24");
      EXPECT_EQ(fromWindow.text, expected);
      EXPECT_EQ(fromWindow.style, p.found.empty() ? "color: red" : "");
      EXPECT_EQ(fromWindow.picture, !p.found.empty());
      // The line editor's "Voir" of the macro field says the same.
      Shown fromEditor;
      AnswerModal<TDlg101>([&](TDlg101& d) {
        answer(fromEditor);
        d.B31_1->click();
        d.reject();
      });
      w.LBDblClick();
      EXPECT_EQ(fromEditor.text, expected);
      EXPECT_EQ(fromEditor.picture, !p.found.empty());
    }
  }
}

// The main window's picture-open dialog shows in its panel what the thumbnails show and
// refuses what they refuse, before the picture's memory is taken: a GIF and a progressive
// JPEG of a few bytes declaring 5000 x 5000 (within Qt's own allocation limit, which Qt's
// reader alone would fill), a GIF cut in its image data, a bitmap cut in its rows and a bitmap
// file over the file size limit leave the panel empty with the preview off.
TEST(PictureMessages, ThePictureDialogRefusesWhatTheThumbnailsRefuse) {
  RunningProgram win;
  TChild& w = win.w();
  auto* pictures = dynamic_cast<TLocOpenPictureDialog*>(w.locOpenPictureDialog);
  ASSERT_NE(pictures, nullptr);
  QFileDialog dialog;
  dialog.setOption(QFileDialog::DontUseNativeDialog);
  pictures->Prepare(dialog);
  auto* label = dialog.findChild<QLabel*>(QStringLiteral("PictureLabel"));
  auto* paint = dialog.findChild<QLabel*>(QStringLiteral("PaintPanel"));
  auto* preview = dialog.findChild<QToolButton*>(QStringLiteral("PreviewButton"));
  ASSERT_TRUE(label && paint && preview);
  const QString none = paint->text();

  using testing_support::EncodeJpeg;
  const std::string sparseGif = dir_vignette + "Modèle creux.gif";
  WriteFile(sparseGif, testing_support::GifFile(
                           5000, 5000, {{0, 0, 5000, 5000, testing_support::GifLzw(std::string(4, '\x01'), 2), 2}}));
  const std::string sparseJpeg = dir_vignette + "Modèle creux.jpg";
  WriteFile(sparseJpeg, testing_support::JpegDeclaring(
                            EncodeJpeg(testing_support::SolidPicture(8, 8), {90, true, false, false}), 5000, 5000));
  // A GIF cut in its image data and a bitmap file over the file size limit.
  const std::string cutGif = dir_vignette + "Modèle coupé.gif";
  const std::string hugeBmp = dir_vignette + "Modèle énorme.bmp";
  WriteCutGifAndHugeBitmap(cutGif, hugeBmp);
  // An arithmetic JPEG cut in its data, one whose scans ask far more passes over its blocks
  // than real encoders' do, one whose components share an identifier, and a bitmap cut short.
  const std::string cutArithmetic = dir_vignette + "Modèle arithmétique coupé.jpg";
  const std::string costly = dir_vignette + "Modèle coûteux.jpg";
  const std::string shared = dir_vignette + "Modèle partagé.jpg";
  WriteCutCostlyAndSharedJpegs(cutArithmetic, costly, shared);
  const std::string cutBmp = dir_vignette + "Modèle tronqué.bmp";
  WriteFile(cutBmp, ReadFile(dir_vignette + "CD3D_CMS_1206.bmp"));
  CutInHalf(cutBmp);
  for (const std::string& file : {sparseGif, sparseJpeg, cutGif, cutBmp, hugeBmp, cutArithmetic, costly, shared}) {
    const size_t largest = testing_support::LargestAllocationOf([&] { emit dialog.currentChanged(platform::ToQ(file)); });
    EXPECT_LT(largest, size_t{16} << 20) << file;
    EXPECT_EQ(paint->text(), none) << file;
    EXPECT_TRUE(paint->pixmap().isNull()) << file;
    EXPECT_FALSE(preview->isEnabled()) << file;
  }
  // A thumbnail the main window shows is shown here too, with its size.
  const std::string valid = dir_vignette + "Modèle plein.gif";
  WriteFile(valid, testing_support::SolidGif(300, 200));
  emit dialog.currentChanged(platform::ToQ(valid));
  EXPECT_EQ(label->text(), QStringLiteral("(300 x 200)"));
  EXPECT_FALSE(paint->pixmap().isNull());
  EXPECT_TRUE(preview->isEnabled());
}

