// Stand-ins for the joke windows, so the main window's routing can be
// watched: each records the commands it receives.
#pragma once

#include <QWidget>
#include <functional>
#include <optional>
#include <vector>

namespace shell_test {

class FakeJokeWindow : public QWidget {
    Q_OBJECT

  public:
    FakeJokeWindow(QWidget* owner, QString title, std::optional<long> joke);

    Q_INVOKABLE void command(int id) { commands.push_back(id); }

    std::optional<long> joke;
    std::vector<int> commands;
    std::function<void()> onClose;

  protected:
    void closeEvent(QCloseEvent* event) override;
};

}  // namespace shell_test
