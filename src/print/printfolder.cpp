/*
 * Names the files of the print folder, Sorvek$ below the documents folder, and makes that folder
 * on demand.
 */
#include "print/printfolder.h"

#include "commands/texthelpers.h"

#include <QDir>

namespace sorvek {

PrintFolder::PrintFolder(const QString &documentsFolder)
{
    // Without a documents folder there is no print folder: create() refuses rather than writing
    // below the file-system root.
    if (!documentsFolder.isEmpty())
        path_ = QDir::cleanPath(documentsFolder + QStringLiteral("/Sorvek$"));
}

QString PrintFolder::filePath(const QString &name) const
{
    return path_ + QLatin1Char('/') + name;
}

QString PrintFolder::mergedPath() const
{
    return filePath(QStringLiteral("_合体.html"));
}

QString PrintFolder::mergedShiftJisPath() const
{
    return filePath(QStringLiteral("_合体SHIFT_JIS.html"));
}

QString PrintFolder::resumePath() const
{
    return filePath(QStringLiteral("_$$$resumeE.html"));
}

QString PrintFolder::worksheetPath() const
{
    return filePath(QStringLiteral("_$$$test.html"));
}

QString PrintFolder::resumePicturePath(const QString &pageRef) const
{
    return filePath(resumePictureName(pageRef));
}

WriteResult PrintFolder::create() const
{
    // Without a documents folder there is nothing to create, so the error returns before any
    // file-system call.
    if (path_.isEmpty())
        return {false, QStringLiteral("Sorvek$ (ドキュメントフォルダーが見つかりません)")};
    if (makeFolderSafely(path_, FolderSteps::All))
        return {true, {}};
    return {false, path_ + QStringLiteral(" (フォルダーを作れません)")};
}

QString resumePictureName(const QString &pageRef)
{
    const QString name = urlFileName(toSlashes(pageRef));
    const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
    // Only the last extension goes: the file name page1.html gives _$$$page1.jpg, and a name with
    // no dot is kept whole before .jpg.
    return QStringLiteral("_$$$") + (dot >= 0 ? name.first(dot) : name) + QStringLiteral(".jpg");
}

} // namespace sorvek
