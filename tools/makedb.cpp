// Makes a new shop database from the schema when the file does not exist yet;
// an existing file is never touched.
#include "common/database/database.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <cstdio>

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: jxc_makedb PATH\n");
        return 2;
    }
    const QString path = QString::fromLocal8Bit(argv[1]);
    if (QFileInfo::exists(path))
        return 0;
    QString error;
    if (!Database::createFromSchema(path, &error)) {
        std::fprintf(stderr, "jxc_makedb: %s\n", error.toLocal8Bit().constData());
        return 1;
    }
    return 0;
}
