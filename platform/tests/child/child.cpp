// A stand-in child program for the process runner's tests. It leaves
// "ran.txt" (its argument count, then each argument on a line) in its current folder, then follows
// "script.txt" from that folder, one command a line:
//   err <text>   write text and a line end to standard error
//   bulk <n>     write n bytes to standard error
//   sleep <ms>   wait
//   abort        crash
//   raise <n>    send itself signal n
//   exit <n>     end with code n
//   lock         take the folder's run lock, held until the end, and leave
//                "lock.txt": "holds", "busy" or "refused", a blank, the process id
#include "platform/folder_lock.h"

#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <string>
#include <thread>
#include <unistd.h>

int main(int argc, char** argv)
{
    {
        std::ofstream ran("ran.txt");
        ran << "argc=" << argc << "\n";
        for (int i = 1; i < argc; ++i) ran << argv[i] << "\n";
    }
    std::ifstream script("script.txt");
    if (!script) {
        std::fputs("script.txt missing\n", stderr);
        return 99;
    }
    std::unique_ptr<RunLock> lock;
    std::string command;
    while (script >> command) {
        std::string rest;
        std::getline(script, rest);
        if (!rest.empty() && rest[0] == ' ') rest.erase(0, 1);
        if (command == "err") {
            std::fprintf(stderr, "%s\n", rest.c_str());
        } else if (command == "bulk") {
            const std::string block(std::stoul(rest), 'x');
            std::fwrite(block.data(), 1, block.size(), stderr);
        } else if (command == "sleep") {
            std::this_thread::sleep_for(std::chrono::milliseconds(std::stoi(rest)));
        } else if (command == "abort") {
            std::abort();
        } else if (command == "raise") {
            std::raise(std::stoi(rest));
        } else if (command == "lock") {
            lock = std::make_unique<RunLock>(std::filesystem::current_path());
            {
                std::ofstream said("lock.part");
                said << (lock->Holds() ? "holds" : lock->Busy() ? "busy" : "refused") << ' ' << ::getpid() << '\n';
            }
            std::rename("lock.part", "lock.txt");  // whole when it is there
        } else if (command == "exit") {
            return std::stoi(rest);
        }
    }
    return 0;
}
