#include "resources/app_icon.h"

#include <QPainter>
#include <QPainterPath>

namespace resources {
namespace {

// The drawing is laid out on a 32 x 32 grid and scaled.
QPainterPath outerLips() {
    QPainterPath p;
    p.moveTo(2, 13);
    p.cubicTo(6, 6.5, 11, 5.5, 16, 9);    // upper lip, left half up to the bow
    p.cubicTo(21, 5.5, 26, 6.5, 30, 13);  // right half
    p.cubicTo(27, 23, 21, 28, 16, 28);    // lower lip, right half
    p.cubicTo(11, 28, 5, 23, 2, 13);
    p.closeSubpath();
    return p;
}

QPainterPath mouthOpening() {
    QPainterPath p;
    p.moveTo(4.5, 13.5);
    p.cubicTo(10, 15.5, 22, 15.5, 27.5, 13.5);  // under the upper lip: a smile
    p.cubicTo(23, 22, 9, 22, 4.5, 13.5);        // over the lower lip
    p.closeSubpath();
    return p;
}

}  // namespace

QImage drawLipsIcon(int size) {
    QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.scale(size / 32.0, size / 32.0);

    const QColor lipRed(0x9b, 0x0a, 0x14);
    const QColor lipEdge(0x55, 0x00, 0x08);
    const QColor lipShine(0xd2, 0x3c, 0x46);

    painter.setPen(QPen(lipEdge, 1.0));
    painter.setBrush(lipRed);
    painter.drawPath(outerLips());

    // A soft highlight on the lower lip gives it its roundness.
    QPainterPath shine;
    shine.moveTo(11, 24.5);
    shine.cubicTo(14, 26, 18, 26, 21, 24.5);
    painter.setPen(QPen(lipShine, 1.3, Qt::SolidLine, Qt::RoundCap));
    painter.setBrush(Qt::NoBrush);
    painter.drawPath(shine);

    // The teeth: a white row, cut into teeth by thin grey lines.
    const QPainterPath mouth = mouthOpening();
    painter.setPen(Qt::NoPen);
    painter.setBrush(Qt::white);
    painter.drawPath(mouth);
    painter.save();
    painter.setClipPath(mouth);
    painter.setPen(QPen(QColor(0xa0, 0xa0, 0xa8), 0.7));
    for (const double x : {8.5, 12.0, 16.0, 20.0, 23.5}) {
        painter.drawLine(QPointF(x, 12), QPointF(x, 19.5));
    }
    // The gum line between the upper and lower teeth.
    QPainterPath gap;
    gap.moveTo(5, 16.0);
    gap.cubicTo(11, 18.5, 21, 18.5, 27, 16.0);
    painter.drawPath(gap);
    painter.restore();

    painter.setPen(QPen(lipEdge, 0.9));
    painter.setBrush(Qt::NoBrush);
    painter.drawPath(mouth);
    painter.end();
    return image;
}

QIcon appIcon() {
    QIcon icon;
    for (const int size : {16, 32, 48, 64}) {
        icon.addPixmap(QPixmap::fromImage(drawLipsIcon(size)));
    }
    return icon;
}

}  // namespace resources
