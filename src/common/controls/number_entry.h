#pragma once
// TSaisieNombre: a panel entering one number: caption label, filtered edit, unit label and
// "-"/"+" buttons that step the value and repeat while held. Texts are Windows-1252.
#include <QFrame>
#include <QLineEdit>
#include <string>

class QLabel;
class QPushButton;
class QTimer;

enum class TModeSN { mLongint, mReal };

// The edit of TSaisieNombre: lets through only the characters a number of its mode can hold.
class TEditSaisieNombre : public QLineEdit {
  Q_OBJECT
 public:
  explicit TEditSaisieNombre(QWidget* parent = nullptr);
  bool Negatif = false;
  TModeSN Mode = TModeSN::mLongint;
  // True when the character may be typed (Enter and Backspace always may).
  bool AcceptsChar(QChar c) const;
  // The width the edit needs to show `text` whole, frame and margins included.
  int WidthFor(const QString& text) const;

 protected:
  void keyPressEvent(QKeyEvent* event) override;
};

// Numeric entry panel with bounds, step, auto-repeat and whole-number or real mode.
class TSaisieNombre : public QFrame {
  Q_OBJECT
  // Its edit, labels and buttons are its own parts, named alike in every entry: the
  // translation of a form takes the entry as one component and its texts through Texte1 and
  // Texte2.
  Q_CLASSINFO("OwnsItsParts", "true")
  // The two captions by name, as the translation of the forms sets them.
  Q_PROPERTY(QString Texte1 READ Texte1Text WRITE SetTexte1Text)
  Q_PROPERTY(QString Texte2 READ Texte2Text WRITE SetTexte2Text)
 public:
  explicit TSaisieNombre(QWidget* parent = nullptr);

  double Min() const { return min_; }
  void SetMin(double v);
  double Max() const { return max_; }
  void SetMax(double v);
  double VInc() const { return vinc_; }
  void SetVInc(double v) { vinc_ = v; }
  const std::string& Texte1() const { return texte1_; }
  void SetTexte1(const std::string& text);
  const std::string& Texte2() const { return texte2_; }
  void SetTexte2(const std::string& text);
  QString Texte1Text() const;
  void SetTexte1Text(const QString& text);
  QString Texte2Text() const;
  void SetTexte2Text(const QString& text);
  int NbDecimale() const { return nbDecimale_; }
  void SetNbDecimale(int n) { nbDecimale_ = n; }
  bool GarderZero() const { return garderZero_; }
  void SetGarderZero(bool keep) { garderZero_ = keep; }  // real values keep their decimals
  TModeSN Mode() const { return mode_; }
  void SetMode(TModeSN mode);
  bool Negatif() const { return negatif_; }
  void SetNegatif(bool allowed);
  int SizeText() const { return sizeText_; }
  void SetSizeText(int right);
  bool Enabled() const { return enabled_; }
  void SetEnabled(bool enabled);  // the inner controls; the panel itself stays enabled
  bool AfficherT1() const { return afficherT1_; }
  void SetAfficherT1(bool show);
  bool AfficherT2() const { return afficherT2_; }
  void SetAfficherT2(bool show);
  bool AfficherBt() const { return afficherBt_; }
  void SetAfficherBt(bool show);
  bool OnChangeActif = true;

  int ValeurI() const;
  void SetValeurI(long long value);
  double ValeurR() const;
  void SetValeurR(double value);
  bool IsValid() const;
  std::string Text() const;
  void SetText(const std::string& text);

  // Widens the edit (it never narrows) so that `text` shows whole, sign and every digit.
  void FitEditTo(const std::string& text);

  void StepUp(double amount);
  void StepDown(double amount);

  TEditSaisieNombre* Edit() const { return edit_; }
  QLabel* CaptionLabel() const { return label1_; }
  QLabel* UnitLabel() const { return label2_; }
  QPushButton* MinusButton() const { return btMoins_; }
  QPushButton* PlusButton() const { return btPlus_; }
  QTimer* RepeatTimer() const { return timer_; }

 signals:
  // Fired on every change of the text while OnChangeActif; the sender is the inner edit.
  void OnChange(QObject* sender);

 public slots:
  void Timer1Timer();  // one repeat tick

 private:
  void Layout();
  void UpdateHint();
  bool Parse(double& value) const;

  double min_ = 0, max_ = 10, vinc_ = 1;
  std::string texte1_, texte2_;
  int nbDecimale_ = 2;
  bool garderZero_ = false;
  TModeSN mode_ = TModeSN::mLongint;
  bool negatif_ = false;
  int sizeText_ = 108;
  bool enabled_ = true, afficherT1_ = true, afficherT2_ = true, afficherBt_ = true;
  int direction_ = 0;  // 1 down, 2 up
  int ticks_ = 0;
  TEditSaisieNombre* edit_;
  QLabel* label1_;
  QLabel* label2_;
  QPushButton* btMoins_;
  QPushButton* btPlus_;
  QTimer* timer_;
};
