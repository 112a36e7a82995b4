#pragma once

#include <QProxyStyle>

// The application's style with cell text one pixel nearer its cell's edges,
// for a grid whose columns are laid out to the pixel: a 14-character document
// number then shows whole in a 110-pixel column. Set on the grid alone (its
// header and scroll bars keep the application's style).
class SnugCellStyle : public QProxyStyle {
    Q_OBJECT
public:
    explicit SnugCellStyle(QObject *parent);

    int pixelMetric(PixelMetric metric, const QStyleOption *option = nullptr,
                    const QWidget *widget = nullptr) const override;
};
