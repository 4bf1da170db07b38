// The game messages a peer sends: the first byte is the message type, as on the wire, and the
// rest goes to that type's reader as the receiving side hands it on. A message that reads is
// written back as the game would relay or answer it, and must read again.
#include <cstdlib>
#include <string>
#include <vector>

#include "fuzz_target.h"
#include "online/messages.h"
#include "zel/utf8.h"

namespace {

// The status a host sends with its race set-up.
constexpr int kLoadingStatus = 2;

// A text the game takes from a peer: whole characters, no more than it keeps.
void CheckText(const std::string &text, size_t maxChars) {
    if (zel_Utf8Length(text) > maxChars) {
        std::abort();
    }
}

template <class Fields, class Write, class Read> void ReadsAgain(const Fields &fields, Write write, Read read) {
    TPacket out;
    write(out, fields);
    out.Seek(0);
    out.ReadByte();
    Fields again;
    if (!read(out, again)) {
        std::abort();
    }
}

} // namespace

KV_FUZZ_TARGET(fuzz_online_messages) {
    TPacket packet;
    packet.WriteBytes(data, size);
    packet.Seek(0);
    const int type = packet.ReadByte();
    if (packet.Short()) {
        return 0;
    }
    switch (type) {
    case CPACKET_CHAT: {
        std::string name;
        std::string piece;
        if (ReadChat(packet, name, piece)) {
            CheckText(name, kMaxNameChars);
            CheckText(piece, kMaxChatChars);
        }
        break;
    }
    case CPACKET_STATUS: {
        int status = 0;
        if (!ReadByteField(packet, status) || status != kLoadingStatus) {
            break;
        }
        // The set-up block follows a loading status; it is read for as many cars as the
        // receiving machine has, which may be none up to a full grid.
        for (size_t cars = 0; cars <= 24; ++cars) {
            TPacket block = packet;
            RaceSetupFields setup;
            if (ReadRaceSetup(block, cars, setup)) {
                CheckText(setup.track, kMaxTrackChars);
                for (const SetupCar &car : setup.cars) {
                    CheckText(car.name, kMaxNameChars);
                }
            }
        }
        break;
    }
    case CPACKET_CARDATA: {
        CarDataFields fields;
        if (ReadCarData(packet, fields)) {
            ReadsAgain(fields, WriteCarData, ReadCarData);
        }
        break;
    }
    case CPACKET_CARINFO: {
        CarInfoFields fields;
        if (ReadCarInfo(packet, fields)) {
            ReadsAgain(fields, WriteCarInfo, ReadCarInfo);
        }
        break;
    }
    case CPACKET_WEATHERDATA: {
        WeatherFields fields;
        if (ReadWeather(packet, fields)) {
            ReadsAgain(fields, WriteWeather, ReadWeather);
        }
        break;
    }
    case CPACKET_USERNAME: {
        std::string name;
        int team = 0;
        if (ReadUsername(packet, name, team)) {
            CheckText(name, kMaxNameChars);
        }
        break;
    }
    case CPACKET_PLAYERLIST: {
        std::vector<PlayerEntry> players;
        if (ReadPlayerList(packet, players)) {
            for (const PlayerEntry &player : players) {
                CheckText(player.name, kMaxNameChars);
            }
            ReadsAgain(players, WritePlayerList, ReadPlayerList);
        }
        break;
    }
    case CPACKET_FINISHTIME: {
        FinishFields fields;
        if (ReadFinish(packet, fields)) {
            ReadsAgain(fields, WriteFinish, ReadFinish);
        }
        break;
    }
    case CPACKET_LAPTIME: {
        LapTimeFields fields;
        if (ReadLapTime(packet, fields)) {
            ReadsAgain(fields, WriteLapTime, ReadLapTime);
        }
        break;
    }
    default: {
        int value = 0;
        ReadByteField(packet, value);
        break;
    }
    }
    return 0;
}
