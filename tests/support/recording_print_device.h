// A print device that records every call, fails chosen steps, and runs the
// job's abort check at every step the way a printer's spooler would; the
// printer source and abort dialog around it for tests of the print job.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "print/print_device.h"
#include "print/print_job.h"

namespace print_test {

struct DeviceCall {
    std::string step;  // "StartDoc", "StartPage", "TextOut", "EndPage", "EndDoc", "Abandon"
    int x = 0;
    int y = 0;
    std::string text;
};

// What the devices of one test share; it outlives every device the job makes.
struct DeviceLog {
    print::FontMetrics metrics{10, 2, 7};  // line height 12, left margin 14
    int pageHeight = 798;                  // 66.5 line heights
    // Step name and how many times it has run before (0 = first) -> result.
    std::map<std::pair<std::string, int>, int> failures;
    // The device answers a "stop" of the abort check with kPrintAppAbort,
    // as a spooler does; otherwise it goes on regardless.
    bool stopOnAbort = false;
    std::vector<DeviceCall> calls;
    std::map<std::string, int> counts;
    int created = 0;
    int destroyed = 0;

    // The text lines drawn, in order (credit lines included).
    std::vector<std::string> texts() const {
        std::vector<std::string> out;
        for (const DeviceCall& call : calls) {
            if (call.step == "TextOut") out.push_back(call.text);
        }
        return out;
    }
    std::vector<std::string> steps() const {
        std::vector<std::string> out;
        for (const DeviceCall& call : calls) out.push_back(call.step);
        return out;
    }
    int count(const std::string& step) const {
        auto it = counts.find(step);
        return it == counts.end() ? 0 : it->second;
    }
};

class RecordingPrintDevice : public print::PrintDevice {
  public:
    explicit RecordingPrintDevice(DeviceLog& log) : m_log(log) { ++m_log.created; }
    ~RecordingPrintDevice() override { ++m_log.destroyed; }

    print::FontMetrics defaultFontMetrics() override { return m_log.metrics; }
    int pageHeight() override { return m_log.pageHeight; }
    void setAbortCheck(print::AbortCheck check) override { m_check = std::move(check); }

    int startDocument() override { return step("StartDoc", 0, 0, {}); }
    int startPage() override { return step("StartPage", 0, 0, {}); }
    int textOut(int x, int y, std::string_view text) override {
        return step("TextOut", x, y, text);
    }
    int endPage() override { return step("EndPage", 0, 0, {}); }
    int endDocument() override { return step("EndDoc", 0, 0, {}); }
    void abandonDocument() override { m_log.calls.push_back({"Abandon", 0, 0, {}}); }

  private:
    int step(const std::string& name, int x, int y, std::string_view text) {
        const int seen = m_log.counts[name]++;
        m_log.calls.push_back({name, x, y, std::string(text)});
        const bool goOn = !m_check || m_check();
        if (!goOn && m_log.stopOnAbort) return print::kPrintAppAbort;
        auto failure = m_log.failures.find({name, seen});
        return failure == m_log.failures.end() ? 1 : failure->second;
    }

    DeviceLog& m_log;
    print::AbortCheck m_check;
};

class FakePrinters : public print::PrinterSource {
  public:
    explicit FakePrinters(DeviceLog& log) : m_log(log) {}

    bool printerSet = true;
    bool deviceFails = false;  // the set-up printer is not there
    // What Print Setup does: by default the user picks a printer and confirms.
    std::function<bool()> onPrintSetup = [this] {
        printerSet = true;
        deviceFails = false;
        return true;
    };
    int setupRuns = 0;

    bool hasPrinter() const override { return printerSet; }
    std::unique_ptr<print::PrintDevice> createPrintDevice(std::string& why) override {
        if (deviceFails) {
            why = "the printer \"Office\" is not available.";
            return nullptr;
        }
        return std::make_unique<RecordingPrintDevice>(m_log);
    }
    bool printSetup() override {
        ++setupRuns;
        return onPrintSetup();
    }

  private:
    DeviceLog& m_log;
};

// The abort dialog of tests: counts its openings and closings, and lets a
// test press Cancel, or do anything the user could, at the n-th event pump.
class ScriptedAbortUi : public print::AbortUi {
  public:
    void open(std::function<void()> cancel) override {
        m_cancel = std::move(cancel);
        ++opened;
        isOpen = true;
    }
    void close() override {
        if (isOpen) ++closed;
        isOpen = false;
        m_cancel = nullptr;
    }
    void processEvents() override {
        ++pumps;
        if (onPump) onPump(pumps);
    }
    void pressCancel() {
        if (m_cancel) m_cancel();
    }
    void showPage(long long page, long long total) override { pagesShown.push_back({page, total}); }

    // "page X of Y" as the dialog was told it, in order.
    std::vector<std::pair<long long, long long>> pagesShown;

    int opened = 0;
    int closed = 0;
    bool isOpen = false;
    int pumps = 0;
    std::function<void(int pump)> onPump;

  private:
    std::function<void()> m_cancel;
};

}  // namespace print_test
