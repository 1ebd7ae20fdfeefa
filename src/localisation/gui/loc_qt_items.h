#pragma once
// The collections of Qt widgets, as the translation engine names them: the header sections of
// an item view ("Columns": a tree or table widget, or a view of any model with a header), the
// tabs of a tab widget ("Tabs", also named "Pages"), and the items of a combo box or a list
// widget ("Items", which is also their string list of lines). Each item is an object with
// published properties, so that a path such as "Tree1.Columns[2].Caption" reaches it.
#include <QObject>
#include <QString>
#include <string>
#include <vector>

// One item of a widget's collection: made on first use, held by the widget (in a table of its
// items, an unnamed child of the widget) for the widget's life. An item whose index the widget
// no longer has reads empty and takes nothing.
class TLocQtItem : public QObject {
  Q_OBJECT
  Q_PROPERTY(QString Caption READ Caption WRITE SetCaption)
  Q_PROPERTY(QString Hint READ Hint WRITE SetHint)

 public:
  enum class Kind { Column, Tab, ListItem };
  // The item `index` of the collection `name` of `widget`; nullptr when the widget has no
  // such collection or no such item.
  static TLocQtItem* Of(QObject* widget, const std::string& name, int index);

  Kind ItemKind() const { return kind_; }
  int Index() const { return index_; }
  QString Caption() const;
  void SetCaption(const QString& text);
  QString Hint() const;  // the item's tool tip
  void SetHint(const QString& text);
  // True when the item's texts are gathered elsewhere under the given property: the caption of
  // a tab whose page is a named control is that control's "Caption".
  bool GatheredElsewhere(const std::string& property) const;

 protected:
  TLocQtItem(QObject* widget, Kind kind, int index);
  QObject* widget_;

 private:
  QString Text(int role) const;
  void SetText(int role, const QString& text);
  Kind kind_;
  int index_;
};

// A header section of an item view: its texts and its width in pixels.
class TLocQtColumn : public TLocQtItem {
  Q_OBJECT
  Q_PROPERTY(int Width READ Width WRITE SetWidth)

 public:
  TLocQtColumn(QObject* view, int index) : TLocQtItem(view, Kind::Column, index) {}
  int Width() const;
  void SetWidth(int width);  // a width below 0 is refused
};

// Between these two calls (they nest), a list item's text is written without telling the
// list's views and completer, which are told once per list at the end: told of each write,
// an editable combo box's completer would look at all of its items each time.
void LocQtBeginItemWrites();
void LocQtEndItemWrites() noexcept;

// True when `name` names a collection of the widget (by index, for "Items").
bool LocQtIsCollection(QObject* widget, const std::string& name);
// The number of items of that collection; 0 when there is none.
int LocQtCollectionCount(QObject* widget, const std::string& name);
// The collections that gathering walks: "Columns" of an item view, "Tabs" of a tab widget.
// A list control's items are gathered as its lines, and "Pages" names the same tabs again.
std::vector<std::string> LocQtGatheredCollections(QObject* widget);
