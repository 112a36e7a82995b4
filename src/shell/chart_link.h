#pragma once

#include <QLabel>

// A caption on the navigation chart that acts like a menu item: a left click
// emits clicked(), the mouse shows the hand. A captioned link turns green
// while the mouse is over it; a link without caption only marks a clickable
// part of the picture.
class ChartLink : public QLabel {
    Q_OBJECT
public:
    ChartLink(const QString &objectName, const QString &caption, QWidget *parent = nullptr);

    static QColor hoverColour() { return QColor(0, 128, 0); }

signals:
    void clicked();

protected:
    void enterEvent(QEnterEvent *event) override;
    void leaveEvent(QEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    void setTextColour(const QColor &colour);

    bool m_pressed = false;
};
