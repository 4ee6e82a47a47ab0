#pragma once
// A private CUPS spooler for one test: started by the constructor (with a cups-pdf queue as the
// default destination unless asked otherwise), stopped and removed by the destructor. Listens
// only on a unix socket in its own temporary folder.

#include "platform/TempDir.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

namespace services::test {

class PrivateCups {
public:
    enum class Queue { PdfDefault, None };

    explicit PrivateCups(Queue queue = Queue::PdfDefault)
    {
        const std::string command = Script() + " start '" + m_dir.Path().string() + "'" +
                                    (queue == Queue::None ? " --no-queue" : "") + " 2>&1";
        FILE* out = popen(command.c_str(), "r");
        if (out == nullptr)
            return;
        char buffer[4096];
        std::string text;
        while (std::fgets(buffer, sizeof buffer, out) != nullptr)
            text += buffer;
        const int status = pclose(out);
        m_started = true;
        m_exit = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        while (!text.empty() && (text.back() == '\n' || text.back() == '\r'))
            text.pop_back();
        if (m_exit == 0)
            m_socket = text.substr(text.rfind('\n') == std::string::npos ? 0 : text.rfind('\n') + 1);
        else
            m_failure = text;
    }
    ~PrivateCups()
    {
        if (m_started) {
            const std::string command = Script() + " stop '" + m_dir.Path().string() + "'";
            [[maybe_unused]] const int ignored = std::system(command.c_str());
        }
    }
    PrivateCups(const PrivateCups&) = delete;
    PrivateCups& operator=(const PrivateCups&) = delete;

    /// True when this machine cannot run a private spooler (the test should skip).
    bool Unsupported() const { return m_exit == 77; }
    bool Running() const { return m_exit == 0; }
    const std::string& Failure() const { return m_failure; }
    /// The spooler's address for CupsPrinter::Options::server (and CUPS_SERVER).
    const std::string& Socket() const { return m_socket; }
    const std::filesystem::path& Folder() const { return m_dir.Path(); }

    /// The PDF files the queue has written.
    std::vector<std::filesystem::path> Pdfs() const
    {
        std::vector<std::filesystem::path> found;
        std::error_code ec;
        for (const auto& entry : std::filesystem::recursive_directory_iterator(m_dir.Path() / "out", ec))
            if (entry.path().extension() == ".pdf")
                found.push_back(entry.path());
        return found;
    }
    /// Waits (at most `seconds`) until the queue has written `count` PDF files.
    std::vector<std::filesystem::path> WaitForPdfs(std::size_t count, double seconds = 30) const
    {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(static_cast<int>(seconds * 1000));
        while (Pdfs().size() < count && std::chrono::steady_clock::now() < deadline)
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
        return Pdfs();
    }
    /// Runs a CUPS command-line tool against this spooler ("lpstat -o"); returns its output.
    std::string Tool(const std::string& arguments) const
    {
        const std::string command = "CUPS_SERVER='" + m_socket + "' " + arguments + " 2>&1";
        std::string text;
        if (FILE* out = popen(command.c_str(), "r")) {
            char buffer[4096];
            while (std::fgets(buffer, sizeof buffer, out) != nullptr)
                text += buffer;
            pclose(out);
        }
        return text;
    }
    /// The default queue's name (chosen by the script, unique among the runs on this machine).
    std::string QueueName() const
    {
        std::ifstream in(m_dir.Path() / "queue-name");
        std::string name;
        std::getline(in, name);
        return name;
    }

private:
    static std::string Script() { return std::string("bash '") + TERMINAL_SOURCE_DIR + "/tests/services/private-cups.sh'"; }

    platform::test::TempDir m_dir;
    bool m_started = false;
    int m_exit = -1;
    std::string m_socket;
    std::string m_failure;
};

}  // namespace services::test
