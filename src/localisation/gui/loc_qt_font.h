#pragma once
// A widget's font as an object with a font's published properties, so that a path such as
// "Button1.Font.Size" reaches it (a QFont is a value, not an object that a path can step into).
#include <QFlags>
#include <QObject>
#include <QString>

class QWidget;

class TLocQtFont : public QObject {
  Q_OBJECT
  Q_PROPERTY(QString Name READ Name WRITE SetName)
  Q_PROPERTY(int Size READ Size WRITE SetSize)
  Q_PROPERTY(FontStyles Style READ Style WRITE SetStyle)

 public:
  enum FontStyle { fsBold = 1, fsItalic = 2, fsUnderline = 4, fsStrikeOut = 8 };
  Q_DECLARE_FLAGS(FontStyles, FontStyle)
  Q_FLAG(FontStyles)

  // The font object of a widget, made on first use as an unnamed child of the widget.
  static TLocQtFont* Of(QWidget* widget);
  QWidget* Widget() const { return widget_; }

  QString Name() const;
  void SetName(const QString& name);
  int Size() const;            // in points
  void SetSize(int points);    // a size below 1 point is refused
  FontStyles Style() const;
  void SetStyle(FontStyles style);

 private:
  explicit TLocQtFont(QWidget* widget);
  QWidget* widget_;
};
