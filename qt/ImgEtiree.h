// The background picture control: its picture stretched over its whole area, without keeping
// the picture's proportions.
#pragma once

#include <QLabel>

class ImgEtiree : public QLabel {
    Q_OBJECT

public:
    using QLabel::QLabel;

protected:
    // Drawn to the control's size at each paint, rather than from a second, scaled copy of the
    // picture kept beside the first as a label with scaled contents does.
    void paintEvent(QPaintEvent* evenement) override;
};
