#pragma once
// What the window tests under Xvfb ask of the X tools: a tool run with its
// arguments, window ids as the tools write them, properties read with xprop,
// the active window, and a screenshot of the whole screen.
#include <QDir>
#include <QList>
#include <QProcess>
#include <QRegularExpression>
#include <QString>
#include <QStringList>
#include <QTest>
#include <QWidget>

namespace xt {

// The tool's standard output; empty when it did not end within ten seconds.
inline QString Run(const QString& program, const QStringList& args) {
  QProcess p;
  p.start(program, args);
  if (!p.waitForFinished(10000)) {
    p.kill();
    p.waitForFinished(2000);
    return {};
  }
  return QString::fromUtf8(p.readAllStandardOutput());
}

inline QString Hex(WId id) { return QStringLiteral("0x%1").arg(static_cast<qulonglong>(id), 0, 16); }

inline QString Property(WId id, const char* name) { return Run("xprop", {"-id", Hex(id), QString::fromLatin1(name)}); }
inline QString RootProperty(const char* name) { return Run("xprop", {"-root", QString::fromLatin1(name)}); }

// The window ids that follow "=" or "#" in xprop's answer, in order.
inline QList<qulonglong> Ids(const QString& xprop) {
  QList<qulonglong> ids;
  const QRegularExpression hex(QStringLiteral("0x[0-9a-fA-F]+"));
  for (auto it = hex.globalMatch(xprop); it.hasNext();) ids << it.next().captured().toULongLong(nullptr, 16);
  return ids;
}

inline bool Iconic(WId id) { return Property(id, "WM_STATE").contains(QLatin1String("Iconic")); }
inline bool Normal(WId id) { return Property(id, "WM_STATE").contains(QLatin1String("Normal")); }

inline qulonglong Active() {
  const QList<qulonglong> ids = Ids(RootProperty("_NET_ACTIVE_WINDOW"));
  return ids.isEmpty() ? 0 : ids.front();
}

// Minimises `dialog` through the window manager, which takes its owner
// `main` along, and brings it back by activating `main`, as a person does
// from the task bar; the program sees the dialog minimised before it comes
// back. Callers look at QTest::currentTestFailed() afterwards.
inline void MinimiseAndRestore(QWidget* dialog, QWidget* main) {
  const WId d = dialog->winId(), m = main->winId();
  Run("xdotool", {"windowminimize", Hex(d)});
  QTRY_VERIFY_WITH_TIMEOUT(Iconic(d), 10000);
  QTRY_VERIFY_WITH_TIMEOUT(Iconic(m), 10000);
  QTRY_VERIFY_WITH_TIMEOUT(dialog->isMinimized(), 10000);
  Run("xdotool", {"windowactivate", Hex(m)});
  QTRY_VERIFY_WITH_TIMEOUT(Normal(m) && Normal(d), 10000);
  QTRY_VERIFY_WITH_TIMEOUT(Active() == d, 10000);
  QTRY_VERIFY_WITH_TIMEOUT(!dialog->isMinimized(), 10000);
}

// The whole screen, as a PNG under the build's screens/ folder.
inline void Screenshot(const char* name) {
  const QString dir = QStringLiteral(NORVIKA_BINARY_DIR "/screens");
  QDir().mkpath(dir);
  Run("import", {"-window", "root", dir + QLatin1Char('/') + QLatin1String(name)});
}

}  // namespace xt
