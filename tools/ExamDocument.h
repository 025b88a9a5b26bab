// The printed exam: its problems on numbered pages, each problem kept whole on
// one page, then the answer key on pages of its own; drawn by Qt's own PDF
// writer, so the text stays text and the fonts are embedded.
#pragma once

#include <QIODevice>
#include <QPageSize>
#include <QString>
#include <cstdint>
#include <vector>

#include "Problem.h"

namespace kvt23 {

struct ExamSheet {
  QString Title;
  Mode ExamMode = ClickRightMode;
  std::uint64_t Seed = 0;
  QPageSize::PageSizeId Page = QPageSize::A4;
  std::vector<Problem> Problems;  // their texts as the question file's bytes
};

// Writes the exam as PDF to `device`, which must be open for writing.
// Needs a QGuiApplication for its fonts. False when the device fails.
bool WriteExamPdf(QIODevice& device, const ExamSheet& sheet);

// What the exam asks the learner to do in `mode`.
QString ExamInstruction(const Mode& mode);

}  // namespace kvt23
