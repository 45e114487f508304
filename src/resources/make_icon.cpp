// Writes the program's icon as PNG files for installation:
//   jestwell_make_icon <output folder>
// writes jestwell.png (32 x 32) and jestwell-<n>.png for 16, 48, 64, 128.
#include <QCoreApplication>
#include <QDir>
#include <QImage>
#include <cstdio>

#include "resources/app_icon.h"

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: jestwell_make_icon <output folder>\n");
        return 2;
    }
    const QDir out(QString::fromLocal8Bit(argv[1]));
    if (!out.exists() && !QDir().mkpath(out.path())) {
        std::fprintf(stderr, "cannot create %s\n", argv[1]);
        return 1;
    }
    if (!resources::drawLipsIcon(32).save(out.filePath(QStringLiteral("jestwell.png")))) {
        std::fprintf(stderr, "cannot write jestwell.png\n");
        return 1;
    }
    for (const int size : {16, 48, 64, 128}) {
        const QString name = QStringLiteral("jestwell-%1.png").arg(size);
        if (!resources::drawLipsIcon(size).save(out.filePath(name))) {
            std::fprintf(stderr, "cannot write %s\n", qPrintable(name));
            return 1;
        }
    }
    return 0;
}
