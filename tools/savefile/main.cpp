// savefile show FILE | parse FILE | rewrite IN OUT
// Exit status: 0 success, 1 the file cannot be read (or written), 2 wrong usage.
#include <iostream>
#include <string>
#include <string_view>

#include "SaveFileReport.h"
#include "engine/core/Clock.h"
#include "engine/platform/FileStore.h"
#include "game/Game/JsonNode.h"
#include "game/Game/SaveFile.h"

using namespace Tollgrove::WordGame;

namespace {

int Usage() {
    std::cerr << "usage: savefile show FILE\n"
                 "       savefile parse FILE\n"
                 "       savefile rewrite IN OUT\n";
    return 2;
}

// Reads the file as the game does; prints why when it cannot.
bool ReadSave(const char* path, SaveData& data) {
    SaveFile::ReadResult read = SaveFile::Read(path, Engine::Clock::Get().LocalNow());
    if (read.status == SaveFile::ReadStatus::Missing) {
        std::cerr << "savefile: " << path << ": no such file\n";
        return false;
    }
    if (read.status == SaveFile::ReadStatus::Unreadable) {
        std::cerr << "savefile: " << path << ": cannot be read as a save: " << read.error << '\n';
        return false;
    }
    data = std::move(read.data);
    return true;
}

int Show(const char* path) {
    SaveData data;
    if (!ReadSave(path, data)) return 1;
    SaveFileReport::Print(data, Engine::Clock::Get().LocalNow(), std::cout);
    return 0;
}

int Parse(const char* path) {
    Engine::FileStore::Result<std::string> text = Engine::FileStore::Read(path);
    if (!text) {
        std::cerr << "savefile: " << text.error().message << '\n';
        return 1;
    }
    JsonNode::ParseResult parsed = JsonNode::Parse(*text);
    if (!parsed) {
        std::cerr << "savefile: " << path << ": " << parsed.error << '\n';
        return 1;
    }
    return 0;
}

int Rewrite(const char* in, const char* out) {
    SaveData data;
    if (!ReadSave(in, data)) return 1;
    std::string error;
    if (!SaveFile::WriteAtomically(out, SaveFile::ToText(data), error)) {
        std::cerr << "savefile: " << error << '\n';
        return 1;
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) return Usage();
    std::string_view command = argv[1];
    if (command == "show" && argc == 3) return Show(argv[2]);
    if (command == "parse" && argc == 3) return Parse(argv[2]);
    if (command == "rewrite" && argc == 4) return Rewrite(argv[2], argv[3]);
    return Usage();
}
