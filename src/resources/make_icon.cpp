// Writes the program's icon as PNG files for installation:
//   jestwell_make_icon <output folder> <size>...
// writes jestwell-<size>.png for each size, drawn by the same code as the
// window's icon.
#include <QCoreApplication>
#include <QDir>
#include <QImage>
#include <cstdio>

#include "resources/app_icon.h"

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    if (argc < 3) {
        std::fprintf(stderr, "usage: jestwell_make_icon <output folder> <size>...\n");
        return 2;
    }
    const QDir out(QString::fromLocal8Bit(argv[1]));
    if (!out.exists() && !QDir().mkpath(out.path())) {
        std::fprintf(stderr, "cannot create %s\n", argv[1]);
        return 1;
    }
    for (int i = 2; i < argc; ++i) {
        const int size = QString::fromLatin1(argv[i]).toInt();
        const QString name = QStringLiteral("jestwell-%1.png").arg(size);
        if (size <= 0 || !resources::drawLipsIcon(size).save(out.filePath(name))) {
            std::fprintf(stderr, "cannot write %s\n", qPrintable(name));
            return 1;
        }
    }
    return 0;
}
