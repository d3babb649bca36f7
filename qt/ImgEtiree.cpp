/*
 * Paints the label's pixmap alone; a text or frame set on it would not show.
 */
#include "qt/ImgEtiree.h"

#include <QPainter>
#include <QPixmap>

void ImgEtiree::paintEvent(QPaintEvent* /*evenement*/) {
    const QPixmap image = pixmap();
    // Without a picture, nothing is painted.
    if (image.isNull()) {
        return;
    }
    QPainter peintre(this);
    peintre.setRenderHint(QPainter::SmoothPixmapTransform);
    peintre.drawPixmap(rect(), image);
}
