// A raised panel that draws a caption in its middle, beneath its child labels.
#pragma once

#include <QFrame>
#include <QPainter>

class ScorePanel : public QFrame {
  Q_OBJECT
  Q_PROPERTY(QString caption READ Caption WRITE SetCaption)
 public:
  using QFrame::QFrame;
  QString Caption() const { return Caption_; }
  void SetCaption(const QString& caption) {
    Caption_ = caption;
    update();
  }

 protected:
  void paintEvent(QPaintEvent* event) override {
    QFrame::paintEvent(event);
    if (Caption_.isEmpty()) return;
    QPainter painter(this);
    painter.drawText(contentsRect(), Qt::AlignCenter, Caption_);
  }

 private:
  QString Caption_;
};
