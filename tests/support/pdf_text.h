// Reading a PDF's text back with pdftotext (poppler-utils), page by page.
#pragma once

#include <QProcess>
#include <QString>
#include <QStringList>
#include <string>
#include <vector>

namespace print_test {

// The lines of each page, trailing blanks removed; empty when pdftotext fails.
inline std::vector<std::vector<std::string>> pdfPages(const QString& pdf,
                                                      QString* error = nullptr) {
    QProcess process;
    process.start("pdftotext", {"-layout", "-enc", "UTF-8", pdf, "-"});
    std::vector<std::vector<std::string>> pages;
    // The wait also returns false when pdftotext could not be started or runs past 60 seconds; the
    // exit code means something only after a normal exit.
    if (!process.waitForFinished(60000) || process.exitStatus() != QProcess::NormalExit ||
        process.exitCode() != 0) {
        if (error)
            *error = process.errorString() + QString::fromUtf8(process.readAllStandardError());
        return pages;
    }
    const QString text = QString::fromUtf8(process.readAllStandardOutput());
    // pdftotext ends each page with a form feed, so "A\fB\f" splits into "A", "B" and an empty
    // piece. Only that last piece is dropped; a blank page before it stays as a page without
    // lines.
    QStringList pageTexts = text.split(QChar('\f'));
    if (!pageTexts.isEmpty() && pageTexts.back().trimmed().isEmpty()) pageTexts.removeLast();
    for (const QString& page : pageTexts) {
        std::vector<std::string> lines;
        for (QString line : page.split(QChar('\n'))) {
            while (!line.isEmpty() && line.back().isSpace()) line.chop(1);
            // Indentation goes too and blank lines are skipped, so an index here counts printed
            // lines, not positions on the page.
            if (!line.isEmpty()) lines.push_back(line.trimmed().toStdString());
        }
        pages.push_back(lines);
    }
    return pages;
}

}  // namespace print_test
