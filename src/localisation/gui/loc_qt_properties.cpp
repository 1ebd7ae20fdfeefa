/*
 * Maps the translation engine's property names onto Qt widgets. For each object, TextFor and
 * LinesFor scan their tables in order, and the first row whose name matches and whose applies test
 * passes supplies get, set and keep. A name that no row takes falls back to the object's
 * Q_PROPERTY of that name. TLocQtForm converts texts between the engine's code page and QString,
 * answers component look-ups from a TLocQtNames index only between BeginLookups and EndLookups,
 * and wraps each write in Writing so the index learns that names may have changed. Keep chooses
 * what to capture in the same order that PropertyKind finds a property.
 */
#include "localisation/gui/loc_qt_properties.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QFileDialog>
#include <QFontMetrics>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMetaProperty>
#include <QPlainTextEdit>
#include <QSignalBlocker>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTextEdit>
#include <algorithm>
#include <cstring>

#include "localisation/gui/loc_qt_font.h"
#include "localisation/gui/loc_qt_items.h"
#include "localisation/gui/loc_qt_kept.h"
#include "localisation/gui/loc_qt_names.h"
#include "localisation/gui/loc_qt_text.h"
#include "localisation/translation_component.h"
#include "platform/qtext.h"

namespace {

// The tab widget whose page `w` is, or nullptr.
QTabWidget* TabOf(QObject* o) {
  // A tab page's parent widget is the tab widget's inner QStackedWidget, so the walk goes up two
  // levels: page, stack, tab widget. The indexOf test accepts the stack's parent only when it
  // really lists this page as a tab.
  auto* w = qobject_cast<QWidget*>(o);
  if (!w || !w->parentWidget()) return nullptr;
  auto* stack = qobject_cast<QStackedWidget*>(w->parentWidget());
  if (!stack) return nullptr;
  auto* tabs = qobject_cast<QTabWidget*>(stack->parentWidget());
  return tabs && tabs->indexOf(w) >= 0 ? tabs : nullptr;
}

// "short|long" hints: the tool tip shows the short part, the status tip the long one.
QString HintOf(QWidget* w) {
  const QString tip = w->toolTip(), status = w->statusTip();
  // Joins the two tips only when the status tip adds something. Tip "Open" with status "Open a
  // file" gives "Open|Open a file"; with an empty status or status "Open" it gives "Open".
  return status.isEmpty() || status == tip ? tip : tip + u'|' + status;
}
void SetHint(QWidget* w, const QString& hint) {
  // Splits at the first bar only: "a|b|c" gives tool tip "a" and status tip "b|c". A hint without
  // a bar goes whole into both tips.
  const int bar = hint.indexOf(u'|');
  w->setToolTip(bar < 0 ? hint : hint.left(bar));
  w->setStatusTip(bar < 0 ? hint : hint.mid(bar + 1));
}

// One row of the text table: applies picks the Qt class, and get and set read and write the shown
// text. keep, when given, captures more than that text (the Hint row keeps both tips).
struct TextBinding {
  const char* property;  // the engine's name
  bool (*applies)(QObject*);
  QString (*get)(QObject*);
  void (*set)(QObject*, const QString&);
  // What a write changes, kept to be put back; the text by `get` and `set` when none.
  std::unique_ptr<TLocKept> (*keep)(QObject*) = nullptr;
};

// Serves as an applies test. qobject_cast also accepts subclasses, so a QCheckBox matches
// Is<QAbstractButton>.
template <class W>
bool Is(QObject* o) { return qobject_cast<W*>(o) != nullptr; }

// The mapping of the engine's text properties onto Qt, first match wins.
const TextBinding kTextBindings[] = {
    {"Caption", [](QObject* o) { return TabOf(o) != nullptr; },
     [](QObject* o) { auto* t = TabOf(o); return t->tabText(t->indexOf(static_cast<QWidget*>(o))); },
     [](QObject* o, const QString& v) { auto* t = TabOf(o); t->setTabText(t->indexOf(static_cast<QWidget*>(o)), v); }},
    {"Caption", Is<QGroupBox>, [](QObject* o) { return static_cast<QGroupBox*>(o)->title(); },
     [](QObject* o, const QString& v) { static_cast<QGroupBox*>(o)->setTitle(v); }},
    {"Caption", Is<QAbstractButton>, [](QObject* o) { return static_cast<QAbstractButton*>(o)->text(); },
     [](QObject* o, const QString& v) { static_cast<QAbstractButton*>(o)->setText(v); }},
    {"Caption", Is<QLabel>, [](QObject* o) { return static_cast<QLabel*>(o)->text(); },
     [](QObject* o, const QString& v) { static_cast<QLabel*>(o)->setText(v); }},
    {"Caption", [](QObject* o) { auto* w = qobject_cast<QWidget*>(o); return w && w->isWindow(); },
     [](QObject* o) { return static_cast<QWidget*>(o)->windowTitle(); },
     [](QObject* o, const QString& v) { static_cast<QWidget*>(o)->setWindowTitle(v); }},
    {"Hint", Is<QWidget>, [](QObject* o) { return HintOf(static_cast<QWidget*>(o)); },
     [](QObject* o, const QString& v) { SetHint(static_cast<QWidget*>(o), v); }, LocQtKeepTips},
    {"Text", Is<QLineEdit>, [](QObject* o) { return static_cast<QLineEdit*>(o)->text(); },
     [](QObject* o, const QString& v) { static_cast<QLineEdit*>(o)->setText(v); }},
    {"Text", [](QObject* o) { auto* c = qobject_cast<QComboBox*>(o); return c && c->isEditable(); },
     [](QObject* o) { return static_cast<QComboBox*>(o)->currentText(); },
     [](QObject* o, const QString& v) { static_cast<QComboBox*>(o)->setEditText(v); }},
    {"Title", Is<QFileDialog>, [](QObject* o) { return static_cast<QFileDialog*>(o)->windowTitle(); },
     [](QObject* o, const QString& v) { static_cast<QFileDialog*>(o)->setWindowTitle(v); }},
    {"Filter", Is<QFileDialog>, [](QObject* o) { return static_cast<QFileDialog*>(o)->nameFilters().join(QStringLiteral(";;")); },
     [](QObject* o, const QString& v) { static_cast<QFileDialog*>(o)->setNameFilters(v.split(QStringLiteral(";;"))); }},
};

// The same shape as TextBinding, for properties whose value is a list of lines. Every row of
// kLinesBindings gives a keep.
struct LinesBinding {
  const char* property;
  bool (*applies)(QObject*);
  QStringList (*get)(QObject*);
  // Keeps the selected item where the list has one. The items a list gains or loses come and
  // go together, and its texts are told changed at once: one by one, each would make the
  // list's completer and views look at all the others again.
  void (*set)(QObject*, const QStringList&);
  std::unique_ptr<TLocKept> (*keep)(QObject*);  // what a write changes, kept to be put back
};

// Sets the texts of the first rows of a list's model, then tells its views and its completer
// once: told row by row, each would look at every row again.
void SetRowTexts(QAbstractItemModel* model, const QStringList& texts, int rows) {
  // With no rows to set there is nothing to tell, and rows - 1 would give an invalid end index for
  // dataChanged.
  if (rows <= 0) return;
  {
    // The blocker silences each setData's own dataChanged. texts[i] needs at least `rows` entries,
    // which the callers ensure by passing the smaller of the two counts.
    const QSignalBlocker quiet(model);
    for (int i = 0; i < rows; ++i) model->setData(model->index(i, 0), texts[i], Qt::DisplayRole);
  }
  // Emitted after the blocker's scope ends, so it reaches the views: one signal covering rows 0 to
  // rows - 1.
  emit model->dataChanged(model->index(0, 0), model->index(rows - 1, 0));
}

QStringList ComboItems(QObject* o) {
  auto* c = static_cast<QComboBox*>(o);
  QStringList l;
  for (int i = 0; i < c->count(); ++i) l << c->itemText(i);
  return l;
}
void SetComboItems(QObject* o, const QStringList& l) {
  auto* c = static_cast<QComboBox*>(o);
  // The selection and the edited text are read before any row changes, since adding or removing
  // items can move the selection and rewrite an editable combo's text.
  const int index = c->currentIndex();
  const QString edit = c->isEditable() ? c->currentText() : QString();
  SetRowTexts(c->model(), l, std::min(c->count(), static_cast<int>(l.size())));
  // Only the entries past the old count are appended: 2 items and a list of 5 sets rows 0 and 1,
  // then adds the last 3.
  if (l.size() > c->count()) c->addItems(l.mid(c->count()));
  // Surplus rows go from the end: 5 items and a list of 2 removes rows 2 to 4.
  if (c->count() > l.size()) c->model()->removeRows(static_cast<int>(l.size()), c->count() - static_cast<int>(l.size()));
  // The old index is put back only while it still exists: index 3 after shrinking to 2 items is
  // left as Qt moved it. An index of -1 passes the test and clears the selection.
  if (index < c->count()) c->setCurrentIndex(index);
  // Set after the index, because making an item current replaces an editable combo's text with
  // that item's.
  if (c->isEditable()) c->setEditText(edit);
}
QStringList ListItems(QObject* o) {
  auto* w = static_cast<QListWidget*>(o);
  QStringList l;
  for (int i = 0; i < w->count(); ++i) l << w->item(i)->text();
  return l;
}
void SetListItems(QObject* o, const QStringList& l) {
  auto* w = static_cast<QListWidget*>(o);
  // The current row is read before the rows change and put back only while it still exists, as in
  // SetComboItems.
  const int row = w->currentRow();
  SetRowTexts(w->model(), l, std::min(w->count(), static_cast<int>(l.size())));
  if (l.size() > w->count()) w->addItems(l.mid(w->count()));
  if (w->count() > l.size()) w->model()->removeRows(static_cast<int>(l.size()), w->count() - static_cast<int>(l.size()));
  if (row < w->count()) w->setCurrentRow(row);
}

// Memos are read and written as plain text split and joined at '\n'. An empty memo reads as one
// empty line, and writing that line back gives an empty memo again.
const LinesBinding kLinesBindings[] = {
    {"Items", Is<QComboBox>, ComboItems, SetComboItems, LocQtKeepItems},
    {"Items", Is<QListWidget>, ListItems, SetListItems, LocQtKeepItems},
    {"Lines", Is<QPlainTextEdit>, [](QObject* o) { return static_cast<QPlainTextEdit*>(o)->toPlainText().split(u'\n'); },
     [](QObject* o, const QStringList& l) { static_cast<QPlainTextEdit*>(o)->setPlainText(l.join(u'\n')); }, LocQtKeepMemo},
    {"Lines", Is<QTextEdit>, [](QObject* o) { return static_cast<QTextEdit*>(o)->toPlainText().split(u'\n'); },
     [](QObject* o, const QStringList& l) { static_cast<QTextEdit*>(o)->setPlainText(l.join(u'\n')); }, LocQtKeepMemo},
};

// First match wins, so the tab-page row ahead of the others makes a tab page that is also a
// QGroupBox give its tab's text under "Caption", not its title. The window row comes after the
// button and label rows.
const TextBinding* TextFor(QObject* o, const std::string& property) {
  for (const auto& b : kTextBindings)
    if (property == b.property && b.applies(o)) return &b;
  return nullptr;
}

// QComboBox, QListWidget, QPlainTextEdit and QTextEdit are separate classes, so each property name
// matches at most one row for a given object.
const LinesBinding* LinesFor(QObject* o, const std::string& property) {
  for (const auto& b : kLinesBindings)
    if (property == b.property && b.applies(o)) return &b;
  return nullptr;
}

// The Q_PROPERTY of that name, declared by the object's own class or a custom one.
QMetaProperty MetaProperty(QObject* o, const std::string& property) {
  // indexOfProperty also finds properties declared by base classes. A default QMetaProperty means
  // no property, and callers test it with isValid.
  const QMetaObject* m = o->metaObject();
  const int i = m->indexOfProperty(property.c_str());
  return i < 0 ? QMetaProperty() : m->property(i);
}

// The Q_PROPERTYs whose text the engine reaches under its own names ("Caption", "Hint",
// "Text", "Lines"), and a combo box's selection by its text: gathering them as other strings
// would give one text two lines, and writing the selection would change it.
struct ShownElsewhere {
  bool (*applies)(QObject*);
  const char* property;
};
// Qt's own property names for the texts that the bindings already reach under the engine's names.
const ShownElsewhere kShownElsewhere[] = {
    {Is<QWidget>, "toolTip"},         {Is<QWidget>, "statusTip"},      {Is<QWidget>, "windowTitle"},
    {Is<QGroupBox>, "title"},         {Is<QAbstractButton>, "text"},   {Is<QLabel>, "text"},
    {Is<QLineEdit>, "text"},          {Is<QComboBox>, "currentText"},  {Is<QPlainTextEdit>, "plainText"},
    {Is<QTextEdit>, "plainText"},     {Is<QTextEdit>, "html"},         {Is<QTextEdit>, "markdown"},
};

// The names are compared first, so an applies test runs only when the names match.
bool IsShownElsewhere(QObject* o, const char* property) {
  for (const auto& s : kShownElsewhere)
    if (std::strcmp(property, s.property) == 0 && s.applies(o)) return true;
  return false;
}

// What the engine makes of a readable and writable Q_PROPERTY: a string is a text, a string
// list its lines, a QObject an object to step into; a number, a flag, an enumeration, a size
// or a colour is no text.
TLocPropKind KindOfQProperty(const QMetaProperty& p) {
  // QStringList is tested before LocQtTypeKind, which maps it to tkClass; otherwise a string list
  // would count as an object to step into.
  if (p.metaType().id() == QMetaType::QStringList) return TLocPropKind::Strings;
  const TTypeKind kind = LocQtTypeKind(p);
  if (IsStringKind(kind)) return TLocPropKind::String;
  return kind == TTypeKind::tkClass ? TLocPropKind::Object : TLocPropKind::Value;
}

}  // namespace

bool LocQtIsComponent(const QObject* object) {
  // Null and unnamed objects are no components, and neither is a name with the "qt_" prefix, such
  // as "qt_tabwidget_stackedwidget".
  const QString name = object ? object->objectName() : QString();
  return !name.isEmpty() && !name.startsWith(QLatin1String("qt_"));
}

bool LocQtOwnsItsParts(const QObject* object) {
  const QMetaObject* m = object->metaObject();
  // The value must be exactly "true": "True" or "1" does not make a control own its parts.
  const int i = m->indexOfClassInfo("OwnsItsParts");
  return i >= 0 && std::strcmp(m->classInfo(i).value(), "true") == 0;
}

bool LocQtHasText(QObject* object, const std::string& property) {
  // A mapped name has a text whatever Qt properties exist. Otherwise the Q_PROPERTY must be
  // readable and writable and of string kind.
  if (TextFor(object, property)) return true;
  const QMetaProperty p = MetaProperty(object, property);
  return p.isValid() && p.isReadable() && p.isWritable() && KindOfQProperty(p) == TLocPropKind::String;
}

QString LocQtText(QObject* object, const std::string& property) {
  if (const TextBinding* b = TextFor(object, property)) return b->get(object);
  // Without a mapped row, a name that is no property gives an invalid QVariant, whose toString is
  // empty.
  return object->property(property.c_str()).toString();
}

void LocQtSetText(QObject* object, const std::string& property, const QString& value) {
  if (const TextBinding* b = TextFor(object, property)) return b->set(object, value);
  const QMetaProperty p = MetaProperty(object, property);
  if (!p.isValid()) return;
  // A QString property takes the value as it is. Another type, such as QByteArray, gets the value
  // through QVariant conversion, and a failed conversion leaves the property untouched.
  QVariant v(value);
  if (p.metaType().id() != QMetaType::QString && !v.convert(p.metaType())) return;  // does not convert
  p.write(object, v);
}

TLocQtForm::TLocQtForm(QWidget* form) : form_(form) {}
TLocQtForm::~TLocQtForm() = default;

TLocQtNames* TLocQtForm::Names() {
  // Outside BeginLookups and EndLookups there is no index, and callers walk the form instead.
  // Inside them the index is made at the first look-up.
  if (lookups_ == 0) return nullptr;
  if (!names_) names_ = std::make_unique<TLocQtNames>(form_);
  return names_.get();
}

void TLocQtForm::EndLookups() noexcept {
  // Nested BeginLookups are counted, and only the outermost EndLookups drops the index, after
  // adding its walks to pastWalks_ so NameWalks keeps counting. An EndLookups without a matching
  // BeginLookups does nothing.
  if (lookups_ > 0 && --lookups_ == 0 && names_) {
    pastWalks_ += names_->Walks();
    names_.reset();
  }
}

// With no index there is no stored answer that could have gone stale.
bool TLocQtForm::NamesSure() { return !names_ || names_->Sure(); }

void TLocQtForm::LookAgain() {
  if (names_) names_->Invalidate();
}

int TLocQtForm::NameWalks() const { return pastWalks_ + (names_ ? names_->Walks() : 0); }

void TLocQtForm::Written() {
  if (names_) names_->Written();
}

std::string TLocQtForm::ClassName() const { return form_->metaObject()->className(); }
std::string TLocQtForm::Name() const { return platform::FromQ(form_->objectName()); }

TLocHandle TLocQtForm::FindComponent(const std::string& name) {
  const std::string_view key(name.c_str());  // a name is read up to a NUL byte
  // Both paths read the name as Latin-1 bytes, so the index and a walk agree on which names match.
  if (TLocQtNames* names = Names()) return names->Find(key);
  return LocQtFindComponent(form_, QString::fromLatin1(key.data(), static_cast<qsizetype>(key.size())));
}

std::vector<TLocHandle> TLocQtForm::Components() {
  // Both calls to Names() give the same index. Only components that are widgets are listed.
  const std::vector<QObject*> widgets = Names() ? Names()->Widgets() : LocQtComponentWidgets(form_);
  return std::vector<TLocHandle>(widgets.begin(), widgets.end());
}

bool TLocQtForm::OwnsComponent(TLocHandle h) {
  // With an index, this is a pointer comparison against the widgets of its last walk.
  if (TLocQtNames* names = Names()) return names->HasWidget(h);
  return TLocOwner::OwnsComponent(h);
}

std::string TLocQtForm::ComponentName(TLocHandle h) { return platform::FromQ(static_cast<QObject*>(h)->objectName()); }
std::string TLocQtForm::ComponentClass(TLocHandle h) { return static_cast<QObject*>(h)->metaObject()->className(); }

TLocPropKind TLocQtForm::PropertyKind(TLocHandle h, const std::string& property) {
  auto* o = static_cast<QObject*>(h);
  // The checks run in this order, so a mapped name, "Font" on a widget or a collection all take
  // precedence over a Q_PROPERTY of the same name.
  if (LinesFor(o, property)) return TLocPropKind::Strings;
  if (TextFor(o, property)) return TLocPropKind::String;
  if (property == "Font" && o->isWidgetType()) return TLocPropKind::Font;
  if (LocQtIsCollection(o, property)) return TLocPropKind::Collection;
  const QMetaProperty p = MetaProperty(o, property);
  if (!p.isValid() || !p.isReadable() || !p.isWritable()) return TLocPropKind::None;
  return KindOfQProperty(p);
}

std::vector<std::string> TLocQtForm::PropertyNames(TLocHandle h, TLocPropKind kind) {
  auto* o = static_cast<QObject*>(h);
  std::vector<std::string> names;
  // Collection names come from loc_qt_items. Kinds other than String and Strings list nothing.
  if (kind == TLocPropKind::Collection) return LocQtGatheredCollections(o);
  if (kind != TLocPropKind::String && kind != TLocPropKind::Strings) return names;  // objects are not walked
  if (kind == TLocPropKind::Strings)
    for (const auto& b : kLinesBindings)
      if (b.applies(o)) names.push_back(b.property);
  // Several "Caption" rows can apply to one object (a group box that is a window), so each engine
  // name is listed once.
  if (kind == TLocPropKind::String)
    for (const auto& b : kTextBindings)
      if (b.applies(o) && std::find(names.begin(), names.end(), b.property) == names.end()) names.push_back(b.property);
  // The text and line properties that the object's own class declares (every one of a
  // collection item's), less those that the names above already show.
  auto* item = qobject_cast<TLocQtItem*>(o);
  const QMetaObject* m = o->metaObject();
  // For a TLocQtItem every property past QObject's own is scanned, leaving out objectName. For
  // other objects only the most derived class's own properties are scanned: a subclass of QLabel
  // lists its declared properties, not QLabel's.
  for (int i = item ? QObject::staticMetaObject.propertyCount() : m->propertyOffset(); i < m->propertyCount(); ++i) {
    const QMetaProperty p = m->property(i);
    // Readable, writable properties of the asked kind that the bindings do not already show.
    if (!p.isReadable() || !p.isWritable() || KindOfQProperty(p) != kind || IsShownElsewhere(o, p.name())) continue;
    if (item && item->GatheredElsewhere(p.name())) continue;
    if (std::find(names.begin(), names.end(), p.name()) == names.end()) names.push_back(p.name());
  }
  return names;
}

// With no language set, character set 1 is used.
int TLocQtForm::Charset() const { return lang_ ? lang_->CurrentCharset() : 1; }
QString TLocQtForm::ToWide(const std::string& text) const { return CharsetToQ(text, Charset()); }
std::string TLocQtForm::FromWide(const QString& text) const { return CharsetFromQ(text, Charset()); }

std::string TLocQtForm::GetText(TLocHandle h, const std::string& property) {
  return FromWide(LocQtText(static_cast<QObject*>(h), property));
}

bool TLocQtForm::SetText(TLocHandle h, const std::string& property, const std::string& value) {
  auto* o = static_cast<QObject*>(h);
  // A name without a text is refused before any write, so such a call leaves the form and the
  // index untouched.
  if (!LocQtHasText(o, property)) return false;
  const Writing writing(*this);
  LocQtSetText(o, property, ToWide(value));
  // A rename sends no child event, so the index must be told to walk again.
  if (names_ && property == "objectName") names_->Invalidate();  // a component renamed
  return true;
}

TLocStrings TLocQtForm::GetLines(TLocHandle h, const std::string& property) {
  auto* o = static_cast<QObject*>(h);
  QStringList l;
  // A name that is neither a lines row nor a string-list property gives an empty list.
  if (const LinesBinding* b = LinesFor(o, property)) l = b->get(o);
  else l = o->property(property.c_str()).toStringList();
  TLocStrings lines;
  for (const auto& s : l) lines.push_back(FromWide(s));
  return lines;
}

bool TLocQtForm::SetLines(TLocHandle h, const std::string& property, const TLocStrings& lines) {
  auto* o = static_cast<QObject*>(h);
  QStringList l;
  for (const auto& s : lines) l << ToWide(s);
  const Writing writing(*this);
  if (const LinesBinding* b = LinesFor(o, property)) {
    b->set(o, l);
    return true;
  }
  // Returns setProperty's result, which is false when the write fails or the name is no declared
  // Q_PROPERTY.
  return o->setProperty(property.c_str(), l);
}

bool TLocQtForm::IsCollection(TLocHandle h, const std::string& property) {
  return LocQtIsCollection(static_cast<QObject*>(h), property);
}

int TLocQtForm::CollectionCount(TLocHandle h, const std::string& property) {
  return LocQtCollectionCount(static_cast<QObject*>(h), property);
}

TLocHandle TLocQtForm::CollectionItem(TLocHandle h, const std::string& property, int index) {
  return TLocQtItem::Of(static_cast<QObject*>(h), property, index);
}

TLocHandle TLocQtForm::ObjectProperty(TLocHandle h, const std::string& property) {
  // "Font" is a TLocQtFont wrapping the widget, not a Q_PROPERTY. Other names give the QObject
  // that a property holds, or nullptr when the value is not one.
  if (property == "Font") return TLocQtFont::Of(qobject_cast<QWidget*>(static_cast<QObject*>(h)));
  const QVariant v = static_cast<QObject*>(h)->property(property.c_str());
  return v.canConvert<QObject*>() ? v.value<QObject*>() : nullptr;
}

bool TLocQtForm::HasFont(TLocHandle h) { return static_cast<QObject*>(h)->isWidgetType(); }

bool TLocQtForm::ParentFont(TLocHandle h) {
  auto* w = qobject_cast<QWidget*>(static_cast<QObject*>(h));
  // Qt sets WA_SetFont when a font is set on the widget itself. Without it the widget takes its
  // parent's font.
  return w && !w->testAttribute(Qt::WA_SetFont);
}

std::string TLocQtForm::FontName(TLocHandle h) {
  auto* w = qobject_cast<QWidget*>(static_cast<QObject*>(h));
  return w ? platform::FromQ(w->font().family()) : std::string();
}

void TLocQtForm::SetFontName(TLocHandle h, const std::string& name) {
  auto* w = qobject_cast<QWidget*>(static_cast<QObject*>(h));
  if (!w) return;
  const Writing writing(*this);
  // The whole font is copied and only its family changed. setFont then sets WA_SetFont, so
  // ParentFont answers false from here on.
  QFont f = w->font();
  f.setFamily(platform::ToQ(name));
  w->setFont(f);
}

std::unique_ptr<TLocKept> TLocQtForm::Keep(TLocHandle h, TLocWrite write, const std::string& property) {
  auto* o = static_cast<QObject*>(h);
  // Font writes keep the whole font. A property of a TLocQtFont object keeps the font of the
  // widget that the object wraps.
  if (write == TLocWrite::FontName || write == TLocWrite::FontCharset) return LocQtKeepFont(qobject_cast<QWidget*>(o));
  if (auto* font = qobject_cast<TLocQtFont*>(o)) return LocQtKeepFont(font->Widget());  // "Font.Size" and the like
  // The binding's own properties first, in the order PropertyKind finds them.
  if (const LinesBinding* b = LinesFor(o, property)) return b->keep(o);
  if (const TextBinding* b = TextFor(o, property)) return b->keep ? b->keep(o) : LocQtKeepText(o, b->get, b->set);
  const QMetaProperty p = MetaProperty(o, property);
  if (p.isValid() && p.isReadable() && p.isWritable()) return LocQtKeepProperty(o, p);
  return TLocOwner::Keep(h, write, property);
}

void TLocQtForm::BeginWrites() { LocQtBeginItemWrites(); }
void TLocQtForm::EndWrites() noexcept {
  // Writing marks the index written, because the slots run by telling the lists of their items may
  // rename controls.
  const Writing writing(*this);  // the lists told of their items now run the program's slots
  LocQtEndItemWrites();
}

int TLocQtForm::TextWidth(const std::string& text) {
  // Widths are measured in one fixed font, made once, whatever font the widgets show.
  static const QFont tahoma(QStringLiteral("Tahoma"), 8);
  return QFontMetrics(tahoma).horizontalAdvance(platform::ToQ(text));
}
