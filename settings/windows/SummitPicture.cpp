/*
 * Paints a square landscape into a pixmap from back to front: sky, ridge, summit, snow, then mast,
 * antenna and waves. Each layer covers the one before, so the order of the calls is part of the
 * picture.
 */
#include "settings/windows/SummitPicture.h"
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

QPixmap SummitPicture(int size)
{
    QPixmap pm(size, size);
    // Shapes are laid out on a 100 by 100 grid. At size 257, s is 2.57 and the peak (58, 30) falls
    // at about (149, 77).
    const double s = size / 100.0;
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient sky(0, 0, 0, size);
    sky.setColorAt(0, QColor(0x1E, 0x5A, 0xA8));
    sky.setColorAt(1, QColor(0xB8, 0xD8, 0xF0));
    // A new pixmap has undefined content, so the sky must cover all of it.
    p.fillRect(pm.rect(), sky);

    // Far ridge, main summit and its snow cap.
    QPainterPath ridge;
    ridge.moveTo(0, 78 * s);
    ridge.lineTo(22 * s, 58 * s);
    ridge.lineTo(38 * s, 70 * s);
    ridge.lineTo(100 * s, 62 * s);
    ridge.lineTo(100 * s, 100 * s);
    ridge.lineTo(0, 100 * s);
    p.fillPath(ridge, QColor(0x6B, 0x7F, 0x96));
    QPainterPath summit;
    summit.moveTo(8 * s, 100 * s);
    summit.lineTo(58 * s, 30 * s);
    summit.lineTo(96 * s, 100 * s);
    p.fillPath(summit, QColor(0x4A, 0x55, 0x60));
    QPainterPath snow;
    snow.moveTo(58 * s, 30 * s);
    snow.lineTo(47 * s, 45 * s);
    snow.lineTo(53 * s, 42 * s);
    snow.lineTo(58 * s, 47 * s);
    snow.lineTo(63 * s, 41 * s);
    snow.lineTo(67 * s, 46 * s);
    p.fillPath(snow, Qt::white);

    // A mast on the summit with its wire antenna and a few radio waves.
    p.setPen(QPen(QColor(0x20, 0x20, 0x20), 1.5 * s));
    p.drawLine(QPointF(58 * s, 30 * s), QPointF(58 * s, 10 * s));
    p.setPen(QPen(QColor(0xF0, 0xC0, 0x30), 1.0 * s));
    p.drawLine(QPointF(58 * s, 10 * s), QPointF(40 * s, 34 * s));
    p.drawLine(QPointF(58 * s, 10 * s), QPointF(76 * s, 34 * s));
    p.setPen(QPen(QColor(0xFF, 0xFF, 0xFF, 200), 1.2 * s));
    p.setBrush(Qt::NoBrush);
    for (int i = 1; i <= 3; ++i) {
        const double r = 6.0 * i * s;
        // Qt counts arc angles in sixteenths of a degree: this one runs from 20 to 70 degrees, the
        // next from 110 to 160.
        p.drawArc(QRectF(58 * s - r, 10 * s - r, 2 * r, 2 * r), 20 * 16, 50 * 16);
        p.drawArc(QRectF(58 * s - r, 10 * s - r, 2 * r, 2 * r), 110 * 16, 50 * 16);
    }
    // The painter outlives the return statement, so it must let go of the pixmap here.
    p.end();
    return pm;
}
