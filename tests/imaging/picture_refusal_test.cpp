// Why a picture is refused, in French, Spanish and English: every kind of refusal with its
// details in place, and the refusals of the real readers in the language asked for.
#include <gtest/gtest.h>

#include <QImage>
#include <set>

#include "gif_builder.h"
#include "hostile_pictures.h"
#include "imaging/gdiplus_png_picture.h"
#include "imaging/picture_loader.h"
#include "jpeg_builder.h"
#include "png_builder.h"
#include "test_support.h"

using testing_support::PngChunk;
using testing_support::TempFolder;
using testing_support::WriteFile;
using K = PictureRefusalKind;

namespace {

// The order in which every text is checked; French comes first.
constexpr PictureLanguage kLanguages[] = {PictureLanguage::French, PictureLanguage::Spanish, PictureLanguage::English};

// One expected text per language, so a row can be checked in all three.
struct Three {
  std::string fr, es, en;
  const std::string& In(PictureLanguage language) const {
    // Spanish gives es, English gives en, and any other value gives fr. This matches the French
    // fallback for unnamed language numbers checked at the end of the first test.
    return language == PictureLanguage::Spanish ? es : language == PictureLanguage::English ? en : fr;
  }
};

// True when `text` is `pattern`, its one "*" (if any) standing for a library's own words.
bool Matches(const std::string& text, const std::string& pattern) {
  // Only the first "*" acts as a wildcard; a later star must appear literally. For example, the
  // pattern "PNG: unreadable picture (*)" splits into the prefix "PNG: unreadable picture (" and
  // the suffix ")".
  const size_t star = pattern.find('*');
  // With no star the text must be exactly the pattern.
  if (star == std::string::npos) return text == pattern;
  const std::string before = pattern.substr(0, star), after = pattern.substr(star + 1);
  // The strict size test makes the star stand for at least one character, so "PNG: unreadable
  // picture ()" does not match. It also stops the prefix and suffix from overlapping.
  // rfind(before, 0) == 0 tests for the prefix, and compare at the end tests for the suffix.
  return text.size() > before.size() + after.size() && text.rfind(before, 0) == 0 &&
         text.compare(text.size() - after.size(), after.size(), after) == 0;
}

// Reads four bytes at `at` as a big-endian unsigned number, the byte order of a PNG chunk's
// length. The caller must leave at least four bytes from `at`.
uint32_t Be32At(const std::string& bytes, size_t at) {
  const auto* b = reinterpret_cast<const unsigned char*>(bytes.data() + at);
  return (uint32_t{b[0]} << 24) | (uint32_t{b[1]} << 16) | (uint32_t{b[2]} << 8) | b[3];
}

}  // namespace

// Each row builds a refusal from its kind, with numbers in braces and details added by Named or
// Quoting, and gives its expected wording per language. The numbers land where the wording says,
// for example {40960, 65368, kMaxPicturePixels} for TooLarge and {6324, 6324, 41} for
// NotEnoughData as width, height and bytes.
TEST(PictureRefusal, EveryKindSpeaksEachLanguageWithItsDetailsInPlace) {
  const struct {
    PictureRefusal refusal;
    Three text;
  } rows[] = {
      {PictureRefusal(K::UnknownExtension).Named("tga"),
       {"format d'image inconnu (.tga)", "formato de imagen desconocido (.tga)", "unknown picture format (.tga)"}},
      {PictureRefusal(K::FileNotFound), {"fichier introuvable", "archivo no encontrado", "file not found"}},
      {PictureRefusal(K::CannotRead).Quoting("Permission denied"),
       {"lecture impossible: Permission denied", "lectura imposible: Permission denied",
        "cannot read: Permission denied"}},
      {PictureRefusal(K::FileTooLarge, {314572800}),
       {"fichier d'image trop grand: 314572800 octets", "archivo de imagen demasiado grande: 314572800 bytes",
        "picture file too large: 314572800 bytes"}},
      {PictureRefusal(K::TiffContent),
       {"image TIFF, format non pris en charge (BMP, GIF, JPEG ou PNG seulement)",
        "imagen TIFF, formato no soportado (solo BMP, GIF, JPEG o PNG)",
        "TIFF picture, format not supported (BMP, GIF, JPEG or PNG only)"}},
      {PictureRefusal(K::UnknownContent),
       {"contenu d'image non reconnu (ni BMP, ni GIF, ni JPEG, ni PNG)",
        "contenido de imagen no reconocido (ni BMP, ni GIF, ni JPEG, ni PNG)",
        "picture content not recognised (neither BMP, GIF, JPEG nor PNG)"}},
      {PictureRefusal(K::InvalidSize, {0, 10}),
       {"taille d'image invalide: 0 x 10 pixels", "tamaño de imagen no válido: 0 x 10 píxeles",
        "invalid picture size: 0 x 10 pixels"}},
      {PictureRefusal(K::TooLarge, {40960, 65368, kMaxPicturePixels}),
       {"image trop grande: 40960 x 65368 pixels (40000000 pixels au plus)",
        "imagen demasiado grande: 40960 x 65368 píxeles (40000000 píxeles como máximo)",
        "picture too large: 40960 x 65368 pixels (40000000 pixels at most)"}},
      {PictureRefusal(K::NoPngSignature),
       {"pas un fichier PNG (signature absente)", "no es un archivo PNG (falta la firma)",
        "not a PNG file (no signature)"}},
      {PictureRefusal(K::NoHeader),
       {"en-tête IHDR absent ou invalide", "cabecera IHDR ausente o no válida", "IHDR header missing or invalid"}},
      {PictureRefusal(K::BadDepth, {3, 2}),
       {"en-tête IHDR invalide: profondeur 3 pour le type de couleur 2",
        "cabecera IHDR no válida: profundidad 3 para el tipo de color 2",
        "invalid IHDR header: bit depth 3 for colour type 2"}},
      {PictureRefusal(K::BadMethod),
       {"en-tête IHDR invalide: méthode de compression, de filtrage ou d'entrelacement inconnue",
        "cabecera IHDR no válida: método de compresión, de filtrado o de entrelazado desconocido",
        "invalid IHDR header: unknown compression, filter or interlace method"}},
      {PictureRefusal(K::NoEnd),
       {"fichier PNG tronqué: pas de bloc IEND", "archivo PNG truncado: falta el bloque IEND",
        "PNG file cut short: no IEND chunk"}},
      {PictureRefusal(K::BadChunkType, {33}).Named("7A 00 7A 7A"),
       {"bloc de type invalide (7A 00 7A 7A) à l'octet 33", "bloque de tipo no válido (7A 00 7A 7A) en el byte 33",
        "chunk of invalid type (7A 00 7A 7A) at byte 33"}},
      {PictureRefusal(K::BadChunkLength, {4294967295}).Named("zzZz"),
       {"bloc zzZz de longueur invalide (4294967295 octets)", "bloque zzZz de longitud no válida (4294967295 bytes)",
        "zzZz chunk of invalid length (4294967295 bytes)"}},
      {PictureRefusal(K::ChunkPastEnd, {1323, 625}).Named("IDAT"),
       {"bloc IDAT de 1323 octets: il n'en reste que 625 dans le fichier",
        "bloque IDAT de 1323 bytes: solo quedan 625 en el archivo", "IDAT chunk of 1323 bytes: only 625 left in the file"}},
      {PictureRefusal(K::CrcMissing).Named("IEND"),
       {"bloc IEND tronqué: son CRC manque", "bloque IEND truncado: falta su CRC",
        "IEND chunk cut short: its CRC is missing"}},
      {PictureRefusal(K::CrcWrong).Named("PLTE"),
       {"bloc PLTE endommagé (CRC faux)", "bloque PLTE dañado (CRC erróneo)", "PLTE chunk damaged (wrong CRC)"}},
      {PictureRefusal(K::NoPalette),
       {"image à palette sans bloc PLTE avant ses pixels", "imagen con paleta sin bloque PLTE antes de sus píxeles",
        "palette picture without a PLTE chunk before its pixels"}},
      {PictureRefusal(K::NoPixels),
       {"pas de bloc IDAT (aucun pixel)", "ningún bloque IDAT (ningún píxel)", "no IDAT chunk (no pixels)"}},
      {PictureRefusal(K::NotEnoughData, {6324, 6324, 41}),
       {"données insuffisantes: 41 octets ne peuvent remplir une image de 6324 x 6324 pixels",
        "datos insuficientes: 41 bytes no pueden llenar una imagen de 6324 x 6324 píxeles",
        "not enough data: 41 bytes cannot fill a picture of 6324 x 6324 pixels"}},
      {PictureRefusal(K::DataEndsEarly),
       {"fichier tronqué: ses données s'arrêtent avant la fin de l'image",
        "archivo truncado: sus datos terminan antes del final de la imagen",
        "file cut short: its data ends before the end of the picture"}},
      {PictureRefusal(K::OutOfMemory), {"mémoire insuffisante", "memoria insuficiente", "out of memory"}},
      {PictureRefusal(K::UnexpectedEnd),
       {"fin de fichier inattendue", "fin de archivo inesperado", "unexpected end of file"}},
      {PictureRefusal(K::UnexpectedTransform),
       {"transformation inattendue", "transformación inesperada", "unexpected transformation"}},
      {PictureRefusal(K::DecoderFailed).Quoting("IDAT: incorrect header check"),
       {"image illisible (IDAT: incorrect header check)", "imagen ilegible (IDAT: incorrect header check)",
        "unreadable picture (IDAT: incorrect header check)"}},
      {PictureRefusal(K::GdiPlusStatus, {2}),
       {"image illisible (statut 2)", "imagen ilegible (estado 2)", "unreadable picture (status 2)"}},
      {PictureRefusal(K::NotPng), {"pas une image PNG", "no es una imagen PNG", "not a PNG picture"}},
      {PictureRefusal(K::NotPngContent).Named("JPG"),
       {"pas une image PNG (contenu JPG)", "no es una imagen PNG (contenido JPG)", "not a PNG picture (JPG content)"}},
      {PictureRefusal(K::GdiPlusUnavailable), {"GDI+ indisponible", "GDI+ no disponible", "GDI+ unavailable"}},
      {PictureRefusal(K::EmptyBitmap), {"image vide", "imagen vacía", "empty picture"}},
      {PictureRefusal(K::MissingPixels), {"pixels manquants", "faltan píxeles", "missing pixels"}},
      {PictureRefusal(K::BadMarkerLength, {0}).Named("APP0"),
       {"segment APP0 endommagé: longueur 0 (2 au moins)", "segmento APP0 dañado: longitud 0 (2 como mínimo)",
        "APP0 segment damaged: length 0 (at least 2)"}},
      {PictureRefusal(K::ScanOutOfProgression, {4}),
       {"progression invalide: le balayage 4 répète ou saute une étape",
        "progresión no válida: el barrido 4 repite u omite un paso", "invalid progression: scan 4 repeats or skips a step"}},
      {PictureRefusal(K::TooManyScans, {906, 896}),
       {"trop de balayages: 906, plus qu'une progression entière n'en compte (896 au plus)",
        "demasiados barridos: 906, más de los que cuenta una progresión entera (896 como máximo)",
        "too many scans: 906, more than a whole progression holds (896 at most)"}},
      {PictureRefusal(K::ScansTooCostly, {694, 32}),
       {"balayages trop coûteux: 694 passes sur l'image, plus qu'une progression réelle n'en demande (32 au plus)",
        "barridos demasiado costosos: 694 pasadas sobre la imagen, más de las que pide una progresión real (32 como "
        "máximo)",
        "scans too costly: 694 passes over the picture, more than a real progression asks (32 at most)"}},
      {PictureRefusal(K::SharedComponentId, {1, 2}),
       {"identifiant de composante 1 partagé: le balayage 2 ne dit pas laquelle il code",
        "identificador de componente 1 compartido: el barrido 2 no indica cuál codifica",
        "component identifier 1 shared: scan 2 does not say which component it codes"}},
  };
  // Collects the kinds the table covers, for the completeness check after the loop.
  std::set<K> seen;
  for (const auto& row : rows) {
    // Records the kind before the texts are compared, so a row whose text fails still counts as
    // covered.
    seen.insert(row.refusal.kind);
    // Every row is checked in every language, and a failure reports the kind as a number.
    for (PictureLanguage language : kLanguages)
      EXPECT_EQ(row.refusal.Text(language), row.text.In(language)) << "kind " << static_cast<int>(row.refusal.kind);
    // The file and the reader come first, as they are, in every language.
    PictureRefusal named = row.refusal;
    // The copy gets a reader and a file, and each must appear unchanged before the reason as
    // "file: reader: ", whatever the language. Because named is a separate copy, row.refusal stays
    // bare for the next checks.
    named.By("PNG").Of("/t/CD3D_TO92.png");
    for (PictureLanguage language : kLanguages)
      EXPECT_EQ(named.Text(language), "/t/CD3D_TO92.png: PNG: " + row.text.In(language));
  }
  // Every kind from 1 up to, but not including, K::Count must have at least one row. Adding a kind
  // to the enum without a row here fails the test. Kind 0 is not required.
  for (int k = 1; k < static_cast<int>(K::Count); ++k)
    EXPECT_EQ(seen.count(static_cast<K>(k)), 1u) << "kind " << k << " has no row here";
  // A language number that names no language says it in French.
  EXPECT_EQ(PictureRefusal(K::FileNotFound).Text(static_cast<PictureLanguage>(0)), "fichier introuvable");
  EXPECT_EQ(PictureRefusal(K::FileNotFound).Text(static_cast<PictureLanguage>(4)), "fichier introuvable");
}

// Each hostile file is written and loaded through LoadPicture in all three languages. Each PNG
// reader is registered in turn as the "png" reader. Every load must fail, leave the image null and
// give an error equal to the path, ": " and the row's text, with "*" standing for a library's own
// words.
TEST(PictureRefusal, TheReadersSayWhyInTheLanguageAsked) {
  TempFolder dir;
  // A real thumbnail cut in its pixels: its IDAT chunk claims more than the file holds.
  const std::string thumbnail = testing_support::ReadFile(testing_support::SourcePath("data/3D/CD3D_TO92.png"));
  // Backs up four bytes from the "IDAT" type to the chunk's length field, which comes just before
  // the type.
  const size_t idat = thumbnail.find("IDAT") - 4;
  // Keeps the 8 bytes of length and type, then only 600 bytes of the chunk's data, so the declared
  // length is more than the file holds.
  const std::string cut = thumbnail.substr(0, idat + 8 + 600);
  // length is read from the real thumbnail, so the expected text follows whatever that file
  // declares. left is 600 - 4 = 596, the count the reader is expected to report for the 600 bytes
  // kept.
  const std::string length = std::to_string(Be32At(thumbnail, idat)), left = std::to_string(600 - 4);
  // Pixels that do not inflate, in chunks that are whole.
  const std::string solid = testing_support::SolidPng(8, 6, 0x3070A0);
  // Keeps everything of a solid PNG before its first IDAT. It then appends one IDAT and an IEND
  // built by PngChunk, so the chunk checks pass and only the decoder can refuse. libpng and GDI+
  // word that refusal differently, hence the two rows bound to a route.
  const std::string badPixels =
      solid.substr(0, solid.find("IDAT") - 4) + PngChunk("IDAT", "\x78\x9c\x5a\x5a\x5a\x5a") + PngChunk("IEND", "");
  // An SOI marker then an APP0 marker. Whatever follows supplies the APP0 length, so with junk in
  // front that length becomes 0x5A5A.
  const std::string jpegStart("\xFF\xD8\xFF\xE0", 4), junk(200, '\x5A');
  // Pictures whose data cannot fill the size they declare, a JPEG cut in its last rows and a
  // GIF cut in its image data.
  const std::string sparseJpeg =
      testing_support::JpegDeclaring(testing_support::EncodeJpeg(testing_support::SolidPicture(8, 8), {90, true}), 6324, 6324);
  const std::string wholeJpeg = testing_support::EncodeJpeg(testing_support::PatternPicture(640, 480), {});
  // Declares a 6324 x 6324 GIF whose LZW data codes only four pixels. The expected refusal counts
  // 2 bytes of data.
  const std::string sparseGif = testing_support::GifFile(
      6324, 6324, {{0, 0, 6324, 6324, testing_support::GifLzw(std::string(4, '\x01'), 2), 2}});
  const std::string wholeGif = testing_support::SolidGif(320, 240);
  // JPEG files whose scans repeat a step or are more than a progression holds, one cut inside
  // a table after its first scan, one whose APP0 has a length of 0.
  const std::string repeated = testing_support::ArithmeticJpegRepeatingBand(4000, 4000, 999);
  // Repeats scan 1 of a small progressive JPEG 900 times. The expected refusal reports 906 scans
  // against 896 at most.
  const std::string tooManyScans = testing_support::JpegWithScanRepeated(
      testing_support::EncodeJpeg(testing_support::SolidPicture(64, 64), {90, true, false, true, 0, true}), 1, 900);
  const std::string progressive = testing_support::EncodeJpeg(testing_support::PatternPicture(640, 480), {90, true});
  // Cuts 9 bytes past the offset of the last 0xC4 segment, so the file stops inside that table.
  const std::string cutInTable = progressive.substr(0, testing_support::JpegSegmentsOf(progressive, 0xC4).back() + 9);
  // The same whole JPEG with its APP0 length field set to 0. The expected text states 2 as the
  // least length.
  const std::string app0 = testing_support::JpegWithSegmentLength(wholeJpeg, 0xE0, 0);
  // A 6000 x 6000 RGB 8-bit PNG whose only IDAT holds 270 zero bytes deflated. The refusal reports
  // those compressed bytes (13) against the declared size, well short of what deflate needs to
  // fill it.
  const std::string sparsePng = testing_support::PngHead(6000, 6000, 8, 2) +
                                PngChunk("IDAT", testing_support::Deflate(std::string(270, '\0'))) + PngChunk("IEND", "");
  // Rows run from the deepest refusals to the earliest: damaged data, wrong content, an unknown
  // extension, then no file at all. missing.png has empty bytes, so nothing is written and the
  // load must report the file as not found. The junk bytes give "junk.jpg" an unrecognised-content
  // refusal. The same bytes under "model.tga" are refused by extension first.
  const struct {
    const char* name;
    std::string bytes;  // no file when empty
    const char* route;  // the PNG reader it takes: "GDI+", "libpng", or "" for either
    Three text;         // after the file's name and ": "
  } rows[] = {
      {"CD3D_TO92.png", cut, "",
       {"PNG: bloc IDAT de " + length + " octets: il n'en reste que " + left + " dans le fichier",
        "PNG: bloque IDAT de " + length + " bytes: solo quedan " + left + " en el archivo",
        "PNG: IDAT chunk of " + length + " bytes: only " + left + " left in the file"}},
      {"pixels.png", badPixels, "libpng",
       {"PNG: image illisible (*)", "PNG: imagen ilegible (*)", "PNG: unreadable picture (*)"}},
      {"pixels.png", badPixels, "GDI+",
       {"GDI+: image illisible (statut *)", "GDI+: imagen ilegible (estado *)", "GDI+: unreadable picture (status *)"}},
      {"huge.jpg", testing_support::PictureDeclaring("jpg", 40960, 65368), "",
       {"JPEG: image trop grande: 40960 x 65368 pixels (40000000 pixels au plus)",
        "JPEG: imagen demasiado grande: 40960 x 65368 píxeles (40000000 píxeles como máximo)",
        "JPEG: picture too large: 40960 x 65368 pixels (40000000 pixels at most)"}},
      {"sparse.png", sparsePng, "",
       {"PNG: données insuffisantes: 13 octets ne peuvent remplir une image de 6000 x 6000 pixels",
        "PNG: datos insuficientes: 13 bytes no pueden llenar una imagen de 6000 x 6000 píxeles",
        "PNG: not enough data: 13 bytes cannot fill a picture of 6000 x 6000 pixels"}},
      {"sparse.jpg", sparseJpeg, "",
       {"JPEG: données insuffisantes: * octets ne peuvent remplir une image de 6324 x 6324 pixels",
        "JPEG: datos insuficientes: * bytes no pueden llenar una imagen de 6324 x 6324 píxeles",
        "JPEG: not enough data: * bytes cannot fill a picture of 6324 x 6324 pixels"}},
      {"cut.jpg", wholeJpeg.substr(0, wholeJpeg.size() - 2000), "",
       {"JPEG: fichier tronqué: ses données s'arrêtent avant la fin de l'image",
        "JPEG: archivo truncado: sus datos terminan antes del final de la imagen",
        "JPEG: file cut short: its data ends before the end of the picture"}},
      {"repeated.jpg", repeated, "",
       {"JPEG: progression invalide: le balayage 3 répète ou saute une étape",
        "JPEG: progresión no válida: el barrido 3 repite u omite un paso",
        "JPEG: invalid progression: scan 3 repeats or skips a step"}},
      {"scans.jpg", tooManyScans, "",
       {"JPEG: trop de balayages: 906, plus qu'une progression entière n'en compte (896 au plus)",
        "JPEG: demasiados barridos: 906, más de los que cuenta una progresión entera (896 como máximo)",
        "JPEG: too many scans: 906, more than a whole progression holds (896 at most)"}},
      {"table.jpg", cutInTable, "",
       {"JPEG: fichier tronqué: ses données s'arrêtent avant la fin de l'image",
        "JPEG: archivo truncado: sus datos terminan antes del final de la imagen",
        "JPEG: file cut short: its data ends before the end of the picture"}},
      {"app0.jpg", app0, "",
       {"JPEG: segment APP0 endommagé: longueur 0 (2 au moins)", "JPEG: segmento APP0 dañado: longitud 0 (2 como mínimo)",
        "JPEG: APP0 segment damaged: length 0 (at least 2)"}},
      {"sparse.gif", sparseGif, "",
       {"GIF: données insuffisantes: 2 octets ne peuvent remplir une image de 6324 x 6324 pixels",
        "GIF: datos insuficientes: 2 bytes no pueden llenar una imagen de 6324 x 6324 píxeles",
        "GIF: not enough data: 2 bytes cannot fill a picture of 6324 x 6324 pixels"}},
      {"cut.gif", wholeGif.substr(0, wholeGif.size() / 2), "",
       {"GIF: fichier tronqué: ses données s'arrêtent avant la fin de l'image",
        "GIF: archivo truncado: sus datos terminan antes del final de la imagen",
        "GIF: file cut short: its data ends before the end of the picture"}},
      // An APP0 segment declaring 0x5A5A bytes, of which 200 follow: cut inside it.
      {"empty.jpg", jpegStart + junk, "",
       {"JPEG: fichier tronqué: ses données s'arrêtent avant la fin de l'image",
        "JPEG: archivo truncado: sus datos terminan antes del final de la imagen",
        "JPEG: file cut short: its data ends before the end of the picture"}},
      // Whole segments, then bytes that begin no marker: no picture at all.
      {"junk.jpg", jpegStart + std::string("\x00\x10", 2) + std::string(14, '\0') + junk, "",
       {"JPEG: image illisible (*)", "JPEG: imagen ilegible (*)", "JPEG: unreadable picture (*)"}},
      {"broken.gif", "GIF89a" + junk, "",
       {"GIF: image illisible (*)", "GIF: imagen ilegible (*)", "GIF: unreadable picture (*)"}},
      {"broken.bmp", "BM" + junk, "",
       {"BMP: image illisible (*)", "BMP: imagen ilegible (*)", "BMP: unreadable picture (*)"}},
      {"tiff.png", std::string("II*\0", 4) + junk, "",
       {"image TIFF, format non pris en charge (BMP, GIF, JPEG ou PNG seulement)",
        "imagen TIFF, formato no soportado (solo BMP, GIF, JPEG o PNG)",
        "TIFF picture, format not supported (BMP, GIF, JPEG or PNG only)"}},
      {"junk.jpg", junk, "",
       {"contenu d'image non reconnu (ni BMP, ni GIF, ni JPEG, ni PNG)",
        "contenido de imagen no reconocido (ni BMP, ni GIF, ni JPEG, ni PNG)",
        "picture content not recognised (neither BMP, GIF, JPEG nor PNG)"}},
      {"model.tga", junk, "",
       {"format d'image inconnu (.tga)", "formato de imagen desconocido (.tga)", "unknown picture format (.tga)"}},
      {"missing.png", "", "", {"fichier introuvable", "archivo no encontrado", "file not found"}},
  };
  // The two PNG readers, so every row not bound to one route is checked through both.
  const struct {
    const char* name;
    PictureReader reader;
  } routes[] = {{"GDI+", gdiplus::ReadPngThroughGdiPlus}, {"libpng", ReadPngFile}};
  // Registers the standard readers for every format before the routes take turns at "png". GDI+
  // must be present, or the GDI+ route could not be tested.
  RegisterStandardPictureFormats();
  ASSERT_TRUE(gdiplus::GdiPlusAvailable()) << "libgdiplus is installed by scripts/install-deps.sh";
  for (const auto& route : routes) {
    // Replaces only the "png" reader; the JPEG, GIF and BMP rows go through the same readers on
    // both routes.
    RegisterPictureFormat("png", route.reader);
    for (const auto& row : rows) {
      // An empty route runs on both readers, and a named route runs only on its own.
      if (*row.route && std::string(row.route) != route.name) continue;
      const std::string path = dir / row.name;
      // Each row rewrites its file before loading, so rows sharing a name, such as pixels.png and
      // junk.jpg, each read their own bytes.
      if (!row.bytes.empty()) WriteFile(path, row.bytes);
      for (PictureLanguage language : kLanguages) {
        QImage image;
        std::string error;
        // The file is loaded again for each language, so each text comes from a separate load.
        EXPECT_FALSE(LoadPicture(path, image, error, language)) << row.name;
        EXPECT_TRUE(image.isNull()) << row.name;
        // The expected text is the path, ": " and the row's words, checked by Matches so a "*"
        // accepts whatever a library says there.
        EXPECT_TRUE(Matches(error, path + ": " + row.text.In(language)))
            << route.name << ", " << row.name << ", language " << static_cast<int>(language) << ": " << error;
      }
    }
  }
  // Registers the standard formats again, leaving "png" on its standard reader rather than on the
  // last route tried.
  RegisterStandardPictureFormats();
}
