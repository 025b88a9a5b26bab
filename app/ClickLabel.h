// A label that reports a click on it, as the phrase labels answer like their buttons:
// a left-button press on it, then its release over it.
#pragma once

#include <QLabel>
#include <QMouseEvent>
#include <utility>

class ClickLabel : public QLabel {
  Q_OBJECT
 public:
  using QLabel::QLabel;

 signals:
  void clicked();

 protected:
  void mousePressEvent(QMouseEvent* event) override {
    if (event->button() == Qt::LeftButton) Pressed_ = true;
    QLabel::mousePressEvent(event);
  }
  void mouseReleaseEvent(QMouseEvent* event) override {
    if (event->button() == Qt::LeftButton && std::exchange(Pressed_, false) &&
        rect().contains(event->position().toPoint())) {
      emit clicked();
    }
    QLabel::mouseReleaseEvent(event);
  }

 private:
  bool Pressed_ = false;
};
