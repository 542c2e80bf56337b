/*
 * Implements the program's desktop services on Qt: starting a process detached or with a
 * completion callback, playing sound files through one media player made on first use, and
 * downloading an address into a file of the book. The downloader writes each received piece
 * straight into a QSaveFile and commits it only after the reply succeeded and every write and the
 * flush did, so an earlier file at the target survives any failure. Every outcome reaches the
 * caller through the finished callback, with failures as a message in the user's language rather
 * than a return value.
 */
#include "platform/qt/qtservices.h"

#include "commands/booktree.h"
#include "commands/textfile.h"

#include <QAudioOutput>
#include <QFileInfo>
#include <QMediaPlayer>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QProcess>
#include <QSaveFile>
#include <QUrl>

#include <cerrno>
#include <memory>

namespace sorvek {

bool QtProcessLauncher::startDetached(const QString &program, const QStringList &arguments,
                                      const QString &workingFolder)
{
    // Reports only whether the process started; nothing watches the child afterwards.
    return QProcess::startDetached(program, arguments, workingFolder);
}

bool QtProcessLauncher::startAndWait(const QString &program, const QStringList &arguments,
                                     const QString &workingFolder, std::function<void(bool started)> finished)
{
    // Returns true at once; the result arrives through finished, true once the process ends in any
    // way and false when it cannot start, and the process object deletes itself after either.
    auto *process = new QProcess;
    process->setWorkingDirectory(workingFolder);
    QObject::connect(process, &QProcess::finished, process, [process, finished](int, QProcess::ExitStatus) {
        process->deleteLater();
        finished(true);
    });
    QObject::connect(process, &QProcess::errorOccurred, process, [process, finished](QProcess::ProcessError error) {
        // Errors other than a failed start are ignored here because a process that did run still
        // emits finished, which reports it.
        if (error != QProcess::FailedToStart)
            return;
        process->deleteLater();
        finished(false);
    });
    process->start(program, arguments);
    return true;
}

QtSoundPlayer::QtSoundPlayer() = default;

QtSoundPlayer::~QtSoundPlayer()
{
    // player_ goes before output_, the audio output it was given.
    delete player_;
    delete output_;
}

void QtSoundPlayer::playFile(const QString &path)
{
    // Only a regular file: a pipe or a device named as a sound would hold the media framework.
    if (!QFileInfo(path).isFile())
        return;
    // Made at the first sound: the media framework takes tens of milliseconds to start.
    if (!player_) {
        output_ = new QAudioOutput;
        player_ = new QMediaPlayer;
        player_->setAudioOutput(output_);
    }
    // Stopping first lets a new sound replace one still playing.
    player_->stop();
    // The path is made absolute because fromLocalFile turns a relative path into a relative URL.
    player_->setSource(QUrl::fromLocalFile(QFileInfo(path).absoluteFilePath()));
    player_->play();
}

void QtSoundPlayer::stop()
{
    if (player_)
        player_->stop();
}

namespace {

// Why a download failed, in the user's words rather than the network layer's English.
QString downloadErrorInWords(QNetworkReply::NetworkError error, int status)
{
    switch (error) {
    // A reply with no network error still failed when its HTTP status lies outside 200 to 299, so
    // that status number is shown.
    case QNetworkReply::NoError:
        return QStringLiteral("サーバーが %1 を返しました").arg(status);
    case QNetworkReply::HostNotFoundError:
        return QStringLiteral("サーバーが見つかりません");
    case QNetworkReply::ConnectionRefusedError:
    case QNetworkReply::RemoteHostClosedError:
        return QStringLiteral("サーバーにつながりません");
    case QNetworkReply::TimeoutError:
        return QStringLiteral("時間切れです");
    case QNetworkReply::ContentNotFoundError:
        return QStringLiteral("ファイルがサーバーにありません");
    case QNetworkReply::ContentAccessDenied:
    case QNetworkReply::AuthenticationRequiredError:
        return QStringLiteral("サーバーが許可しません");
    case QNetworkReply::SslHandshakeFailedError:
        return QStringLiteral("安全な接続を結べません");
    case QNetworkReply::ProtocolUnknownError:
        return QStringLiteral("この種類のアドレスからは取れません");
    default:
        // Any other error shows the HTTP status when one arrived, and a general message when the
        // status is 0.
        return status != 0 ? QStringLiteral("サーバーが %1 を返しました").arg(status)
                           : QStringLiteral("ダウンロードできません");
    }
}

} // namespace

QtDownloader::QtDownloader() : network_(new QNetworkAccessManager) {}

QtDownloader::~QtDownloader()
{
    delete network_;
}

void QtDownloader::download(const QString &url, const QString &target, std::function<void(qint64 bytes)> progress,
                            std::function<void(bool ok, const QString &error)> finished)
{
    // Refuses a target outside the book before any file is created, so nothing is touched.
    if (!mayWriteInBook(target)) {
        finished(false, target + QStringLiteral(" (ブックのフォルダの外には書き込みません)"));
        return;
    }
    // Unbuffered, and any short write remembered: the old file stays unless every byte was stored.
    auto file = std::make_shared<QSaveFile>(target);
    // Cleared so describeWriteFailure sees only the errno left by this open.
    errno = 0;
    if (!file->open(QIODevice::WriteOnly | QIODevice::Unbuffered)) {
        finished(false, describeWriteFailure(target, errno, file->errorString()));
        return;
    }
    auto writeError = std::make_shared<QString>();
    // After the first short write it skips every later piece and keeps returning false, so
    // writeError holds the first failure only.
    const auto store = [file, writeError, target](const QByteArray &piece) {
        errno = 0;
        if (writeError->isEmpty() && file->write(piece) != piece.size())
            *writeError = describeWriteFailure(target, errno, file->errorString());
        return writeError->isEmpty();
    };
    QNetworkRequest request{QUrl(url)};
    // Always fetched from the network, never answered from a cache.
    request.setAttribute(QNetworkRequest::CacheLoadControlAttribute, QNetworkRequest::AlwaysNetwork);
    request.setHeader(QNetworkRequest::UserAgentHeader, QStringLiteral("Vorpane"));
    QNetworkReply *reply = network_->get(request);
    // Shared by the callbacks and counting only stored bytes: after a failed write progress is
    // still reported, with the total unchanged.
    auto total = std::make_shared<qint64>(0);
    QObject::connect(reply, &QNetworkReply::readyRead, reply, [reply, total, progress, store] {
        const QByteArray piece = reply->readAll();
        if (store(piece))
            *total += piece.size();
        progress(*total);
    });
    QObject::connect(reply, &QNetworkReply::finished, reply, [reply, file, finished, store, writeError] {
        reply->deleteLater();
        // Stores any bytes that arrived after the last readyRead.
        store(reply->readAll());
        const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
        // Status 0 means the reply had no HTTP status, as for a non-HTTP address; for example 204
        // passes, while 304 or 404 fails.
        const bool success = reply->error() == QNetworkReply::NoError && (status == 0 || (status >= 200 && status < 300));
        if (!success || !writeError->isEmpty() || !file->flush()) {
            // Discards the temporary file, so the target keeps its old contents.
            file->cancelWriting();
            // The network's reason wins; otherwise the recorded write error, and failing that the
            // file's error from the flush.
            finished(false, success ? (writeError->isEmpty() ? fileErrorInWords(*file) : *writeError)
                                    : downloadErrorInWords(reply->error(), status));
            return;
        }
        // The old file stays unless the whole body was stored.
        if (!file->commit()) {
            finished(false, describeFileFailure(file->fileName(), *file));
            return;
        }
        finished(true, QString());
    });
}

} // namespace sorvek
