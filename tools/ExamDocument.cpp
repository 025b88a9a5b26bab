#include "ExamDocument.h"

#include <QPageLayout>
#include <QPainter>
#include <QPdfWriter>
#include <QTextOption>
#include <functional>

#include "ExamDealing.h"
#include "ScreenText.h"

namespace kvt23 {

namespace {

// The exam's own texts.
constexpr QLatin1String NameLabel{"Name"};
constexpr QLatin1String ClassLabel{"Class"};
constexpr QLatin1String DateLabel{"Date"};
constexpr QLatin1String ClickRightInstruction{
    "In each problem, tick the box of the one phrase that has no fault."};
constexpr QLatin1String ClickWrongInstruction{
    "In each problem, tick the box of the one phrase that is wrong."};
constexpr QLatin1String AnswersHeading{"Answer key"};
constexpr QLatin1String ClickRightAnswersNote{
    "For each problem: the answer, then the explanation given for each of the other phrases."};
constexpr QLatin1String ClickWrongAnswersNote{
    "For each problem: the answer and what is wrong with it, then the explanation given for"
    " each of the other phrases."};
const QString OptionLetters = QStringLiteral("ABCD");

// The page in points: margins all round, the footer in the bottom margin.
constexpr qreal Margin = 54;
constexpr qreal TitleSize = 17;
constexpr qreal TextSize = 11;
constexpr qreal FooterSize = 8.5;
// Where a problem's parts begin across the line: its number, the box to
// tick, the option's letter, the phrase.
constexpr qreal BoxAt = 26;
constexpr qreal BoxSide = 9;
constexpr qreal LetterAt = 42;
constexpr qreal PhraseAt = 58;
constexpr qreal OptionGap = 3;
constexpr qreal ProblemGap = 11;

// The learners' pages and the answer key are numbered apart, so that the key
// can be kept back without leaving a gap in the learners' numbering.
QString Footer(const ExamSheet& sheet, bool key, int page, int pages) {
  return (key ? QStringLiteral("Seed %1, %2 mode. Answer key, page %3 of %4: not for learners")
              : QStringLiteral("Seed %1, %2 mode. Page %3 of %4"))
      .arg(sheet.Seed)
      .arg(QLatin1String(sheet.ExamMode.Name.data(),
                         static_cast<qsizetype>(sheet.ExamMode.Name.size())))
      .arg(page)
      .arg(pages);
}

QFont TextFont(qreal points, bool bold = false, bool italic = false) {
  QFont font = PhraseFont();
  font.setPointSizeF(points);
  font.setBold(bold);
  font.setItalic(italic);
  return font;
}

// One row of a block: its height and how it draws itself with its top at y.
struct Row {
  qreal Height = 0;
  std::function<void(QPainter&, qreal)> Draw;
};

// Rows kept together on one page where they fit on one; a block taller than
// a page goes on row by row.
struct Block {
  std::vector<Row> Rows;
  qreal Gap = ProblemGap;  // after it
  bool NewPage = false;    // begins a page: the answer key's first
};

class Layout {
 public:
  Layout(QPainter& painter, qreal width) : Painter_(painter), Width_(width) {}

  // A row of wrapped text from x to the right edge.
  Row Text(const QString& text, const QFont& font, qreal x) {
    const QRectF box(x, 0, Width_ - x, 1e6);
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    Painter_.setFont(font);
    const qreal height = std::max(Painter_.boundingRect(box, text, option).height(),
                                  QFontMetricsF(font, Painter_.device()).height());
    return {height, [=](QPainter& painter, qreal y) {
              painter.setFont(font);
              painter.drawText(box.translated(0, y), text, option);
            }};
  }

  qreal Width() const { return Width_; }

 private:
  QPainter& Painter_;
  qreal Width_;
};

// `row` with `lead` (a number, a letter, a box) drawn at the same top before
// it, so that the text is read in that order too.
Row Led(Row row, std::function<void(QPainter&, qreal)> lead) {
  auto text = row.Draw;
  row.Draw = [text, lead](QPainter& painter, qreal y) {
    lead(painter, y);
    text(painter, y);
  };
  return row;
}

std::vector<Block> SheetBlocks(Layout& layout, const ExamSheet& sheet) {
  const QFont text = TextFont(TextSize);
  const QFont bold = TextFont(TextSize, true);
  const qreal width = layout.Width();
  std::vector<Block> blocks;

  Block head;
  head.Rows.push_back(layout.Text(sheet.Title, TextFont(TitleSize, true), 0));
  head.Rows.push_back({10, [](QPainter&, qreal) {}});
  // Name, Class and Date, each with a line to write on.
  const Row fields{layout.Text(NameLabel, text, 0).Height + 6, [=](QPainter& painter, qreal y) {
                     painter.setFont(text);
                     const QFontMetricsF metrics(text, painter.device());
                     const qreal base = y + metrics.ascent();
                     const struct {
                       QLatin1String Label;
                       qreal From, To;
                     } parts[] = {{NameLabel, 0, width * 0.48},
                                  {ClassLabel, width * 0.52, width * 0.76},
                                  {DateLabel, width * 0.78, width}};
                     for (const auto& part : parts) {
                       painter.drawText(QPointF(part.From, base), part.Label);
                       painter.drawLine(
                           QPointF(part.From + metrics.horizontalAdvance(part.Label) + 4, base + 2),
                           QPointF(part.To, base + 2));
                     }
                   }};
  head.Rows.push_back(fields);
  head.Rows.push_back({8, [](QPainter&, qreal) {}});
  head.Rows.push_back(
      layout.Text(ExamInstruction(sheet.ExamMode), TextFont(TextSize, false, true), 0));
  head.Gap = 16;
  blocks.push_back(head);

  for (std::size_t p = 0; p < sheet.Problems.size(); ++p) {
    const Problem& problem = sheet.Problems[p];
    Block block;
    for (std::size_t k = 0; k < problem.Options.size(); ++k) {
      Row row = layout.Text(ScreenText(problem.Options[k].Phrase), text, PhraseAt);
      const QString number = k == 0 ? QString::number(p + 1) + QLatin1Char('.') : QString();
      const QChar letter = OptionLetters[static_cast<qsizetype>(k)];
      row = Led(row, [=](QPainter& painter, qreal y) {
        painter.setFont(bold);
        const QFontMetricsF metrics(bold, painter.device());
        const qreal base = y + metrics.ascent();
        if (!number.isEmpty()) painter.drawText(QPointF(0, base), number);
        painter.drawText(QPointF(LetterAt, base), QString(letter));
        painter.drawRect(QRectF(BoxAt, base - BoxSide, BoxSide, BoxSide));
      });
      row.Height += OptionGap;
      block.Rows.push_back(row);
    }
    blocks.push_back(block);
  }

  Block answersHead;
  answersHead.NewPage = true;
  answersHead.Rows.push_back(layout.Text(AnswersHeading, TextFont(TitleSize, true), 0));
  answersHead.Rows.push_back({6, [](QPainter&, qreal) {}});
  const bool clickWrong = sheet.ExamMode.TargetMark == ClickWrongMode.TargetMark;
  answersHead.Rows.push_back(layout.Text(clickWrong ? ClickWrongAnswersNote : ClickRightAnswersNote,
                                         TextFont(TextSize, false, true), 0));
  answersHead.Gap = 14;
  blocks.push_back(answersHead);

  for (std::size_t p = 0; p < sheet.Problems.size(); ++p) {
    const Problem& problem = sheet.Problems[p];
    const std::size_t answer = AnswerOption(problem, sheet.ExamMode);
    Block block;
    block.Gap = 8;
    const auto lettered = [&](std::size_t k, const QString& what, const QFont& font,
                              const QString& number) {
      const QChar letter = OptionLetters[static_cast<qsizetype>(k)];
      return Led(layout.Text(what, font, PhraseAt), [=](QPainter& painter, qreal y) {
        painter.setFont(bold);
        const qreal base = y + QFontMetricsF(bold, painter.device()).ascent();
        if (!number.isEmpty()) painter.drawText(QPointF(0, base), number);
        painter.drawText(QPointF(LetterAt, base), QString(letter));
      });
    };
    block.Rows.push_back(lettered(answer, ScreenText(problem.Options[answer].Phrase), bold,
                                  QString::number(p + 1) + QLatin1Char('.')));
    // In ClickWrong mode the answer is the faulty phrase: its fault, in
    // italics below it, is what the drill shows once it is clicked.
    if (clickWrong) {
      block.Rows.push_back(layout.Text(ScreenText(problem.Options[answer].Explanation),
                                       TextFont(TextSize, false, true), PhraseAt));
    }
    for (std::size_t k = 0; k < problem.Options.size(); ++k) {
      if (k == answer) continue;
      block.Rows.push_back(lettered(k, ScreenText(problem.Options[k].Explanation), text, {}));
    }
    blocks.push_back(block);
  }
  return blocks;
}

}  // namespace

QString ExamInstruction(const Mode& mode) {
  return mode.TargetMark == ClickWrongMode.TargetMark ? ClickWrongInstruction
                                                      : ClickRightInstruction;
}

bool WriteExamPdf(QIODevice& device, const ExamSheet& sheet) {
  QPdfWriter writer(&device);
  writer.setResolution(72);  // one unit of the painter is one point
  writer.setTitle(sheet.Title);
  writer.setCreator(QStringLiteral("kvt23-exam"));
  writer.setPageLayout(QPageLayout(QPageSize(sheet.Page), QPageLayout::Portrait,
                                   QMarginsF(Margin, Margin, Margin, Margin), QPageLayout::Point));
  QPainter painter;
  if (!painter.begin(&writer)) return false;
  const QRectF body = writer.pageLayout().paintRect(QPageLayout::Point);
  Layout layout(painter, body.width());
  const std::vector<Block> blocks = SheetBlocks(layout, sheet);

  // Place every row: a block goes whole to the next page when it does not fit
  // on this one, unless it is taller than a page.
  struct Placed {
    int Page;
    qreal Top;
    const Row* What;
  };
  std::vector<Placed> placed;
  int page = 0;
  int keyPage = 0;  // the answer key's first page
  qreal y = 0;
  for (const Block& block : blocks) {
    qreal height = 0;
    for (const Row& row : block.Rows) height += row.Height;
    if ((block.NewPage || y + height > body.height()) && y > 0) {
      ++page;
      y = 0;
    }
    if (block.NewPage) keyPage = page;
    for (const Row& row : block.Rows) {
      if (y + row.Height > body.height() && y > 0) {
        ++page;
        y = 0;
      }
      placed.push_back({page, y, &row});
      y += row.Height;
    }
    y += block.Gap;
  }
  const int pages = page + 1;

  const QFont footer = TextFont(FooterSize);
  const auto drawFooter = [&](int onPage) {
    const bool key = onPage >= keyPage;
    painter.setFont(footer);
    painter.drawText(QRectF(0, body.height() + Margin / 3, body.width(), Margin / 2),
                     Qt::AlignHCenter | Qt::AlignTop,
                     key ? Footer(sheet, true, onPage - keyPage + 1, pages - keyPage)
                         : Footer(sheet, false, onPage + 1, keyPage));
  };
  painter.setPen(QPen(Qt::black, 0.6));
  int drawing = 0;
  for (const Placed& item : placed) {
    while (drawing < item.Page) {
      drawFooter(drawing);
      if (!writer.newPage()) return false;
      ++drawing;
    }
    item.What->Draw(painter, item.Top);
  }
  drawFooter(drawing);
  return painter.end();
}

}  // namespace kvt23
