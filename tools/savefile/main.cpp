// savefile show FILE | parse FILE | rewrite IN OUT
// Exit status: 0 success, 1 the file cannot be read (or written) or the game would leave part of it out,
// 2 wrong usage.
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

enum class Readable { No, Partly, Wholly };

// Reads the file as the game does; prints why when it cannot, and what the game would leave out.
Readable ReadSave(const char* path, SaveData& data) {
    Engine::Result<std::optional<SaveFile::Contents>> read = SaveFile::Read(path, Engine::Clock::Get().LocalNow());
    if (!read) {
        std::cerr << "savefile: " << path << ": cannot be read as a save: " << read.error().message << '\n';
        return Readable::No;
    }
    if (!*read) {
        std::cerr << "savefile: " << path << ": no such file\n";
        return Readable::No;
    }
    SaveFile::Contents& contents = **read;
    data = std::move(contents.data);
    for (const std::string& dropped : contents.dropped) {
        std::cerr << "savefile: " << path << ": the game would leave out " << dropped << '\n';
    }
    return contents.dropped.empty() ? Readable::Wholly : Readable::Partly;
}

// A save the game reads only in part is shown, but the exit status reports the loss.
int Show(const char* path) {
    SaveData data;
    Readable readable = ReadSave(path, data);
    if (readable == Readable::No) return 1;
    SaveFileReport::Print(data, Engine::Clock::Get().LocalNow(), std::cout);
    return readable == Readable::Wholly ? 0 : 1;
}

int Parse(const char* path) {
    Engine::Result<std::string> text = Engine::FileStore::Read(path);
    if (!text) {
        std::cerr << "savefile: " << text.error().message << '\n';
        return 1;
    }
    Engine::Result<JsonNode> parsed = JsonNode::Parse(*text);
    if (!parsed) {
        std::cerr << "savefile: " << path << ": " << parsed.error().message << '\n';
        return 1;
    }
    return 0;
}

// Refuses a save that the game reads only in part: the copy would lose what it leaves out.
int Rewrite(const char* in, const char* out) {
    SaveData data;
    if (ReadSave(in, data) != Readable::Wholly) return 1;
    Engine::Status written = Engine::FileStore::Write(out, SaveFile::ToText(data));
    if (!written) {
        std::cerr << "savefile: " << written.error().message << '\n';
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
