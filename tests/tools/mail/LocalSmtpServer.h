#pragma once
// The mail tests' SMTP server: tests/tools/mail/smtp_server.py (aiosmtpd) run by Debian's Python
// on 127.0.0.1, with STARTTLS and log-in when given a certificate; stopped when the object goes.
// Also makes a test certificate authority and server certificates with openssl.
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace app::test {

/// Makes ca.pem (a certificate authority) in `dir` once, and `name`.pem / `name`.key for a
/// server whose certificate names `altNames` ("DNS:localhost,IP:127.0.0.1"). False on failure.
inline bool MakeCertificate(const std::filesystem::path& dir, const std::string& name,
                            const std::string& altNames) {
    const std::string d = dir.string();
    auto run = [](const std::string& command) {
        return std::system((command + " >/dev/null 2>&1").c_str()) == 0;
    };
    if (!std::filesystem::exists(dir / "ca.pem") &&
        !run(
            "openssl req -x509 -newkey rsa:2048 -nodes -days 2 -subj '/CN=Test Mail CA' -keyout '" +
            d + "/ca.key' -out '" + d +
            "/ca.pem' -addext basicConstraints=critical,CA:TRUE -addext "
            "keyUsage=critical,keyCertSign,cRLSign"))
        return false;
    std::ofstream(dir / (name + ".ext")) << "subjectAltName=" << altNames << "\n";
    return run("openssl req -newkey rsa:2048 -nodes -subj '/CN=" + name + "' -keyout '" + d + "/" +
               name + ".key' -out '" + d + "/" + name + ".csr'") &&
           run("openssl x509 -req -days 2 -in '" + d + "/" + name + ".csr' -CA '" + d +
               "/ca.pem' -CAkey '" + d + "/ca.key' -CAcreateserial -extfile '" + d + "/" + name +
               ".ext' -out '" + d + "/" + name + ".pem'");
}

class LocalSmtpServer {
  public:
    /// `certName` empty: plain SMTP without STARTTLS. Without `offerAuth` the server offers
    /// no log-in and takes mail from anyone.
    LocalSmtpServer(const std::filesystem::path& dir, const std::string& certName,
                    const std::string& user, const std::string& password, bool offerAuth = true)
        : out_(dir / ("mail-" + (certName.empty() ? std::string("plain") : certName))) {
        std::filesystem::create_directories(out_);
        const std::string portFile = (out_ / "port").string();
        std::vector<std::string> args = {"/usr/bin/python3",
                                         BIX_SMTP_SERVER_SCRIPT,
                                         "--port-file",
                                         portFile,
                                         "--out",
                                         out_.string(),
                                         "--user",
                                         user,
                                         "--password",
                                         password};
        if (!certName.empty()) {
            for (const char* a : {"--cert", "--key"}) args.push_back(a);
            args.insert(args.end() - 1, (dir / (certName + ".pem")).string());
            args.push_back((dir / (certName + ".key")).string());
        }
        if (!offerAuth) args.push_back("--no-auth");
        pid_ = fork();
        if (pid_ == 0) {
            std::vector<char*> argv;
            for (auto& a : args) argv.push_back(a.data());
            argv.push_back(nullptr);
            execv(argv[0], argv.data());
            _exit(127);
        }
        for (int i = 0; i < 1000 && port_ == 0; ++i) {
            std::ifstream in(portFile);
            if (!(in >> port_)) port_ = 0;
            if (port_ == 0) std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
    }
    ~LocalSmtpServer() {
        if (pid_ <= 0) return;
        kill(pid_, SIGTERM);
        for (int i = 0; i < 500; ++i) {
            if (waitpid(pid_, nullptr, WNOHANG) == pid_) return;
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        kill(pid_, SIGKILL);
        waitpid(pid_, nullptr, 0);
    }

    int Port() const { return port_; }
    /// The mails taken so far, as the server decoded them.
    std::vector<nlohmann::json> Mails() const {
        std::vector<nlohmann::json> mails;
        for (int i = 1;; ++i) {
            std::ifstream in(out_ / ("mail-" + std::to_string(i) + ".json"));
            if (!in) return mails;
            mails.push_back(nlohmann::json::parse(in));
        }
    }

  private:
    std::filesystem::path out_;
    pid_t pid_ = -1;
    int port_ = 0;
};

}  // namespace app::test
