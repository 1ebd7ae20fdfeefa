/*
 * Turns a PictureRefusal into words. A table holds each kind's French, Spanish and English text,
 * with marks for its details. TextOf picks the row by the kind's enum value and the language, and
 * Text writes the file and reader prefixes before copying that text with each mark replaced. The
 * chaining setters only store a detail, so a refusal can be built in one expression, such as
 * PictureRefusal(K::CrcWrong).Named(name), and put into words later in any language.
 */
#include "imaging/picture_refusal.h"

#include <cstring>

namespace {

// The three texts of a kind; "{name}", "{1}", "{2}", "{3}" and "{detail}" stand for its details.
struct KindTexts {
  // Each text may hold the marks listed above. Text replaces only those, so a mark spelled any
  // other way is printed as written.
  const char* fr;
  const char* es;
  const char* en;
};

using K = PictureRefusalKind;

// Indexed by the kind's enum value, so the rows must stay in PictureRefusalKind's order. A kind
// added to the enum needs its row at the same place, or every later kind shows its neighbour's
// text.
constexpr KindTexts kTexts[] = {
    /* None */ {"", "", ""},
    /* UnknownExtension */
    {"format d'image inconnu (.{name})", "formato de imagen desconocido (.{name})", "unknown picture format (.{name})"},
    /* FileNotFound */ {"fichier introuvable", "archivo no encontrado", "file not found"},
    /* CannotRead */ {"lecture impossible: {detail}", "lectura imposible: {detail}", "cannot read: {detail}"},
    /* FileTooLarge */
    {"fichier d'image trop grand: {1} octets", "archivo de imagen demasiado grande: {1} bytes",
     "picture file too large: {1} bytes"},
    /* TiffContent */
    {"image TIFF, format non pris en charge (BMP, GIF, JPEG ou PNG seulement)",
     "imagen TIFF, formato no soportado (solo BMP, GIF, JPEG o PNG)",
     "TIFF picture, format not supported (BMP, GIF, JPEG or PNG only)"},
    /* UnknownContent */
    {"contenu d'image non reconnu (ni BMP, ni GIF, ni JPEG, ni PNG)",
     "contenido de imagen no reconocido (ni BMP, ni GIF, ni JPEG, ni PNG)",
     "picture content not recognised (neither BMP, GIF, JPEG nor PNG)"},
    /* InvalidSize */
    {"taille d'image invalide: {1} x {2} pixels", "tamaño de imagen no válido: {1} x {2} píxeles",
     "invalid picture size: {1} x {2} pixels"},
    /* TooLarge */
    {"image trop grande: {1} x {2} pixels ({3} pixels au plus)",
     "imagen demasiado grande: {1} x {2} píxeles ({3} píxeles como máximo)",
     "picture too large: {1} x {2} pixels ({3} pixels at most)"},
    /* NoPngSignature */
    {"pas un fichier PNG (signature absente)", "no es un archivo PNG (falta la firma)", "not a PNG file (no signature)"},
    /* NoHeader */
    {"en-tête IHDR absent ou invalide", "cabecera IHDR ausente o no válida", "IHDR header missing or invalid"},
    /* BadDepth */
    {"en-tête IHDR invalide: profondeur {1} pour le type de couleur {2}",
     "cabecera IHDR no válida: profundidad {1} para el tipo de color {2}",
     "invalid IHDR header: bit depth {1} for colour type {2}"},
    /* BadMethod */
    {"en-tête IHDR invalide: méthode de compression, de filtrage ou d'entrelacement inconnue",
     "cabecera IHDR no válida: método de compresión, de filtrado o de entrelazado desconocido",
     "invalid IHDR header: unknown compression, filter or interlace method"},
    /* NoEnd */
    {"fichier PNG tronqué: pas de bloc IEND", "archivo PNG truncado: falta el bloque IEND",
     "PNG file cut short: no IEND chunk"},
    /* BadChunkType */
    {"bloc de type invalide ({name}) à l'octet {1}", "bloque de tipo no válido ({name}) en el byte {1}",
     "chunk of invalid type ({name}) at byte {1}"},
    /* BadChunkLength */
    {"bloc {name} de longueur invalide ({1} octets)", "bloque {name} de longitud no válida ({1} bytes)",
     "{name} chunk of invalid length ({1} bytes)"},
    /* ChunkPastEnd */
    {"bloc {name} de {1} octets: il n'en reste que {2} dans le fichier",
     "bloque {name} de {1} bytes: solo quedan {2} en el archivo", "{name} chunk of {1} bytes: only {2} left in the file"},
    /* CrcMissing */
    {"bloc {name} tronqué: son CRC manque", "bloque {name} truncado: falta su CRC",
     "{name} chunk cut short: its CRC is missing"},
    /* CrcWrong */
    {"bloc {name} endommagé (CRC faux)", "bloque {name} dañado (CRC erróneo)", "{name} chunk damaged (wrong CRC)"},
    /* NoPalette */
    {"image à palette sans bloc PLTE avant ses pixels", "imagen con paleta sin bloque PLTE antes de sus píxeles",
     "palette picture without a PLTE chunk before its pixels"},
    /* NoPixels */ {"pas de bloc IDAT (aucun pixel)", "ningún bloque IDAT (ningún píxel)", "no IDAT chunk (no pixels)"},
    /* NotEnoughData */
    {"données insuffisantes: {3} octets ne peuvent remplir une image de {1} x {2} pixels",
     "datos insuficientes: {3} bytes no pueden llenar una imagen de {1} x {2} píxeles",
     "not enough data: {3} bytes cannot fill a picture of {1} x {2} pixels"},
    /* DataEndsEarly */
    {"fichier tronqué: ses données s'arrêtent avant la fin de l'image",
     "archivo truncado: sus datos terminan antes del final de la imagen",
     "file cut short: its data ends before the end of the picture"},
    /* OutOfMemory */ {"mémoire insuffisante", "memoria insuficiente", "out of memory"},
    /* UnexpectedEnd */ {"fin de fichier inattendue", "fin de archivo inesperado", "unexpected end of file"},
    /* UnexpectedTransform */ {"transformation inattendue", "transformación inesperada", "unexpected transformation"},
    /* DecoderFailed */
    {"image illisible ({detail})", "imagen ilegible ({detail})", "unreadable picture ({detail})"},
    /* GdiPlusStatus */
    {"image illisible (statut {1})", "imagen ilegible (estado {1})", "unreadable picture (status {1})"},
    /* NotPng */ {"pas une image PNG", "no es una imagen PNG", "not a PNG picture"},
    /* NotPngContent */
    {"pas une image PNG (contenu {name})", "no es una imagen PNG (contenido {name})", "not a PNG picture ({name} content)"},
    /* GdiPlusUnavailable */ {"GDI+ indisponible", "GDI+ no disponible", "GDI+ unavailable"},
    /* EmptyBitmap */ {"image vide", "imagen vacía", "empty picture"},
    /* MissingPixels */ {"pixels manquants", "faltan píxeles", "missing pixels"},
    /* BadMarkerLength */
    {"segment {name} endommagé: longueur {1} (2 au moins)", "segmento {name} dañado: longitud {1} (2 como mínimo)",
     "{name} segment damaged: length {1} (at least 2)"},
    /* ScanOutOfProgression */
    {"progression invalide: le balayage {1} répète ou saute une étape",
     "progresión no válida: el barrido {1} repite u omite un paso", "invalid progression: scan {1} repeats or skips a step"},
    /* TooManyScans */
    {"trop de balayages: {1}, plus qu'une progression entière n'en compte ({2} au plus)",
     "demasiados barridos: {1}, más de los que cuenta una progresión entera ({2} como máximo)",
     "too many scans: {1}, more than a whole progression holds ({2} at most)"},
    /* ScansTooCostly */
    {"balayages trop coûteux: {1} passes sur l'image, plus qu'une progression réelle n'en demande ({2} au plus)",
     "barridos demasiado costosos: {1} pasadas sobre la imagen, más de las que pide una progresión real ({2} como máximo)",
     "scans too costly: {1} passes over the picture, more than a real progression asks ({2} at most)"},
    /* SharedComponentId */
    {"identifiant de composante {1} partagé: le balayage {2} ne dit pas laquelle il code",
     "identificador de componente {1} compartido: el barrido {2} no indica cuál codifica",
     "component identifier {1} shared: scan {2} does not say which component it codes"},
};
// Checks the count only, not the order: a missing or extra row fails the build, but two swapped
// rows do not.
static_assert(sizeof kTexts / sizeof kTexts[0] == static_cast<size_t>(K::Count), "one line of texts per kind");

// A kind at or past Count gives the empty string. Any language value other than Spanish or English
// falls to French, as PictureRefusal::Text promises.
const char* TextOf(PictureRefusalKind kind, PictureLanguage language) {
  const auto index = static_cast<size_t>(kind);
  if (index >= static_cast<size_t>(K::Count)) return "";
  const KindTexts& t = kTexts[index];
  switch (language) {
    case PictureLanguage::Spanish: return t.es;
    case PictureLanguage::English: return t.en;
    default: return t.fr;
  }
}

}  // namespace

// Keeps the first three numbers in order and drops any further ones. Numbers not given stay 0, so
// a kind whose text shows {3}, given only two numbers, prints 0 there.
PictureRefusal::PictureRefusal(PictureRefusalKind refusedAs, std::initializer_list<long long> values)
    : kind(refusedAs) {
  size_t i = 0;
  for (long long v : values)
    if (i < 3) numbers[i++] = v;
}

// Each setter moves its argument into its field and returns the refusal itself, so calls chain
// after the constructor.
PictureRefusal& PictureRefusal::Named(std::string text) {
  name = std::move(text);
  return *this;
}

PictureRefusal& PictureRefusal::Quoting(std::string words) {
  detail = std::move(words);
  return *this;
}

PictureRefusal& PictureRefusal::By(std::string readerName) {
  reader = std::move(readerName);
  return *this;
}

PictureRefusal& PictureRefusal::Of(std::string path) {
  file = std::move(path);
  return *this;
}

// Example: TooLarge with numbers {50000, 1000, 40000000}, Of("a.png") and By("PNG") gives in
// English "a.png: PNG: picture too large: 50000 x 1000 pixels (40000000 pixels at most)". Numbers
// are written by std::to_string, with no digit grouping.
std::string PictureRefusal::Text(PictureLanguage language) const {
  std::string text;
  // An empty path or reader name adds no prefix, so the text can start straight with the kind's
  // words.
  if (!file.empty()) text += file + ": ";
  if (!reader.empty()) text += reader + ": ";
  // The kind's text, each detail put in place of its mark.
  for (const char* at = TextOf(kind, language); *at;) {
    // Only a '{' with a later '}' starts a mark. A lone '{' or any other character is copied as it
    // is, one character at a time.
    const char* close = *at == '{' ? std::strchr(at, '}') : nullptr;
    if (!close) {
      text += *at++;
      continue;
    }
    // The mark is the text between the braces: "name", "detail", or one digit from 1 to 3 picking
    // numbers[0..2], so "{2}" prints numbers[1]. Any other mark, such as "{4}", is copied with its
    // braces.
    const std::string mark(at + 1, close);
    if (mark == "name") text += name;
    else if (mark == "detail") text += detail;
    else if (mark.size() == 1 && mark[0] >= '1' && mark[0] <= '3') text += std::to_string(numbers[mark[0] - '1']);
    else text += std::string(at, close + 1);
    // Resumes after the closing brace. Inserted details are never scanned, so a detail holding
    // braces is not read as a mark.
    at = close + 1;
  }
  return text;
}
