/*
 * Turns the provider's callbacks and real files into plain calls that a test makes in sequence.
 * Waiting goes through runUntil(), which polls a condition while an event loop runs, and
 * readObject() parses what readBytes() returns. Failed checks are recorded in the running test
 * without ending it, so callers still look at what they get back.
 */
#include "test_support.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QTimer>

namespace tavlo::testing {

bool runUntil(const std::function<bool()>& done) {
    const QDeadlineTimer limit(60 * 1000);
    QEventLoop loop;
    QTimer poll;
    poll.setInterval(2);
    QObject::connect(&poll, &QTimer::timeout, &loop, [&] {
        if (done() || limit.hasExpired()) loop.quit();
    });
    poll.start();
    // Checked first so that a condition that already holds returns without entering the loop.
    if (!done()) loop.exec();
    // Asked again after the loop, since the time limit also ends it; done() must therefore bear
    // repeated calls.
    return done();
}

void drainEvents() {
    for (int round = 0; round < 5; ++round) QCoreApplication::processEvents();
}

PreferencesStore* obtainStore(PreferencesProvider& provider) {
    PreferencesStore* store = nullptr;
    bool answered = false;
    provider.requestInstance(
        nullptr,
        [&](PreferencesStore& instance) {
            store = &instance;
            answered = true;
        },
        [&] { answered = true; });
    EXPECT_TRUE(runUntil([&] { return answered; })) << "the provider never answered";
    return store;
}

void writeBytes(const QString& path, const QByteArray& bytes) {
    // A failing ASSERT leaves only this helper; the calling test goes on.
    ASSERT_TRUE(QDir().mkpath(QFileInfo(path).absolutePath()));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate)) << path.toStdString();
    ASSERT_EQ(file.write(bytes), bytes.size());
}

QByteArray readBytes(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return {};
    return file.readAll();
}

QJsonObject readObject(const QString& path) {
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(readBytes(path), &error);
    EXPECT_EQ(error.error, QJsonParseError::NoError) << path.toStdString();
    EXPECT_TRUE(document.isObject()) << path.toStdString();
    return document.object();
}

}  // namespace tavlo::testing
