#pragma once

#include <QPoint>
#include <QPointer>
#include <QWidget>
#include <functional>

class ChartLink;
class QMdiSubWindow;

// "业务导航图": the shop's workflow as a picture whose captions and boxes
// click the main window's menu items, so a caption does exactly what its
// menu item does, and nothing when the operator may not use that item.
class NavigationChart : public QWidget {
    Q_OBJECT
public:
    // Clicks the main window's menu item of that name.
    using ClickItem = std::function<void(const QString &item)>;

    static inline const QString Name = QStringLiteral("Fdaohang1");
    static inline const QString Build = QStringLiteral("Build 2014.01.12");

    explicit NavigationChart(ClickItem clickItem, QWidget *parent = nullptr);

signals:
    void closed();

protected:
    void paintEvent(QPaintEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    ChartLink *addLink(const QString &name, const QString &caption, const QString &item, const QRect &where);
    void centre();

    ClickItem m_click;
    QPointer<QMdiSubWindow> m_frame;
    // Where the chart was last centred; once the user moves it, it stays put.
    QPoint m_centredAt{-1, -1};
};
