#include "qt/ImgEtiree.h"

#include <QPainter>
#include <QPixmap>

#include <algorithm>

namespace {

// Qt's raster engine shares the blending of a picture among threads of its own once it crosses
// some hundred runs of pixels (each line cut by the controls over it gives several), and starts
// them at the window's first paint, before anything shows. A picture at its own size, as at
// start, is drawn in bands of a few lines, pixel for pixel the same, that one thread blends at
// once; scaled, it is drawn whole and smooth.
constexpr int LignesParBande = 8;

} // namespace

void ImgEtiree::paintEvent(QPaintEvent* /*evenement*/) {
    const QPixmap image = pixmap();
    if (image.isNull()) {
        return;
    }
    QPainter peintre(this);
    if (image.deviceIndependentSize() == QSizeF(size()) && image.devicePixelRatio() == 1.0) {
        for (int haut = 0; haut < height(); haut += LignesParBande) {
            const int lignes = std::min(LignesParBande, height() - haut);
            peintre.drawPixmap(QPoint(0, haut), image, QRect(0, haut, width(), lignes));
        }
        return;
    }
    peintre.setRenderHint(QPainter::SmoothPixmapTransform);
    peintre.drawPixmap(rect(), image);
}
