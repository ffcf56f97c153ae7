// Builds the viewer's controls and fills them from a block's bytes.
#include "ui/Viewer.h"

#include <QComboBox>
#include <QFontDatabase>
#include <QImage>
#include <QLabel>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QStandardItemModel>

#include "ui/Twips.h"
#include "viewer/spectrum_screen.h"

namespace morvandell {

namespace {

// Sizes in twips, turned into pixels by Px: the dialog is 7335/15 = 489 by 8700/15 = 580 pixels,
// the pages fill its top 559 rows, and the 315 twips (21 pixels) left below hold the choice box
// and EXIT.
constexpr int kWidth = 7335;
constexpr int kHeight = 8700;
constexpr int kTextHeight = 8385;
constexpr int kButtonWidth = 1215;
constexpr int kChoiceWidth = 2400;

// The pages of the view, in the order of the choice box.
enum Page { kTextPage = 0, kListingPage = 1, kScreenPage = 2 };

// Both listing kinds share one page; Text, and any value the switch does not name, falls through
// to the text page.
Page PageOf(ViewKind kind) {
  switch (kind) {
    case ViewKind::SpectrumListing:
    case ViewKind::Zx81Listing:
      return kListingPage;
    case ViewKind::Screen:
      return kScreenPage;
    case ViewKind::Text:
      break;
  }
  return kTextPage;
}

// QImage wraps the bytes without copying them and reads three bytes per pixel in rows exactly
// width * 3 bytes long, so the picture must hold tightly packed RGB rows.
QImage ScreenImage(const RgbPicture& picture) {
  QImage image(picture.rgb.data(), picture.width, picture.height, picture.width * 3,
               QImage::Format_RGB888);
  return image.copy();  // the picture's bytes go away with it
}

QPlainTextEdit* NewTextBox(QWidget* parent, const char* name) {
  auto* box = new QPlainTextEdit(parent);
  box->setObjectName(name);
  box->setReadOnly(true);
  box->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  return box;
}

}  // namespace

Viewer::Viewer(QWidget* parent) : QDialog(parent) {
  setObjectName("Viewer");
  setWindowTitle(tr("Ascii Viewer."));
  // A fixed dialog frame without minimise and maximise buttons.
  setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                 Qt::WindowCloseButtonHint);
  setWindowModality(Qt::WindowModal);
  setFixedSize(Px(kWidth), Px(kHeight));

  pages_ = new QStackedWidget(this);
  pages_->setObjectName("ViewPages");
  pages_->setGeometry(TwipRect(0, 0, kWidth, kTextHeight));
  viewText_ = NewTextBox(pages_, "ViewText");
  // Shown until the first ShowBlock replaces it.
  viewText_->setPlainText("\n<EOF>");
  listing_ = NewTextBox(pages_, "ListingText");
  listing_->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
  listing_->setLineWrapMode(QPlainTextEdit::NoWrap);
  screen_ = new QLabel(pages_);
  screen_->setObjectName("ScreenPicture");
  screen_->setAlignment(Qt::AlignCenter);
  // Each page goes in at its Page index, the same as its item's index in the choice box, so the
  // connection below can pass the box's index straight to the stack.
  pages_->insertWidget(kTextPage, viewText_);
  pages_->insertWidget(kListingPage, listing_);
  pages_->insertWidget(kScreenPage, screen_);

  viewChoice_ = new QComboBox(this);
  viewChoice_->setObjectName("ViewChoice");
  viewChoice_->addItems({tr("ASCII codes"), tr("BASIC listing"), tr("Screen picture")});
  viewChoice_->setGeometry(TwipRect(0, kTextHeight, kChoiceWidth, kHeight - kTextHeight));
  connect(viewChoice_, &QComboBox::currentIndexChanged, pages_, &QStackedWidget::setCurrentIndex);

  exitButton_ = new QPushButton(tr("EXIT"), this);
  exitButton_->setObjectName("EXIT");
  exitButton_->setGeometry(
      TwipRect(kWidth - kButtonWidth, kTextHeight, kButtonWidth, kHeight - kTextHeight));
  connect(exitButton_, &QPushButton::clicked, this, &QDialog::close);
}

void Viewer::ShowBlock(const ViewSubject& subject, const std::string& text) {
  // The text ends with CR LF before its closing line; the box breaks lines on LF alone.
  viewText_->setPlainText(QString::fromStdString(text).replace("\r\n", "\n"));

  const bool spectrum = subject.family == FamilyCode::Spectrum;
  const bool listable = spectrum || subject.family == FamilyCode::Zx81Program;
  // A family that cannot hold a view gets an empty page rather than keeping the previous block's
  // listing or picture.
  listing_->setPlainText(listable ? QString::fromStdString(BasicListing(subject)) : QString());
  screen_->setPixmap(
      spectrum ? QPixmap::fromImage(ScreenImage(SpectrumScreenPicture(ShownBytes(subject))))
               : QPixmap());

  // The cast relies on the box keeping its default item model, a QStandardItemModel; a disabled
  // item cannot be picked for a block that lacks that view.
  auto* choices = qobject_cast<QStandardItemModel*>(viewChoice_->model());
  choices->item(kListingPage)->setEnabled(listable);
  choices->item(kScreenPage)->setEnabled(spectrum);
  const int first = PageOf(ChooseView(subject));
  viewChoice_->setCurrentIndex(first);
  // The stack is set directly as well: if the box already showed `first`, setCurrentIndex emits no
  // change and the connection would not run.
  pages_->setCurrentIndex(first);
}

}  // namespace morvandell
