#pragma once

class QApplication;

// Program-wide settings: Chinese translations of Qt's own buttons, the font.
namespace Application {
void setUp(QApplication &app);
int run(QApplication &app);
}
