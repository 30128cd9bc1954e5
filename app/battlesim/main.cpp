// battle-sim: `battle-sim damage CASE.json` runs one damage case and prints its result, one JSON
// object. Exit 0 on success, 2 for an unreadable or bad case (the message names the field).
#include <CLI/CLI.hpp>

#include <cstdio>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>

#include <nlohmann/json.hpp>

#include "app/battlesim/core/damage_case.h"

int main(int argc, char** argv) {
    CLI::App app{"battle-sim: battle pieces on real units"};
    app.require_subcommand(1);
    std::string casePath;
    CLI::App* damage = app.add_subcommand("damage", "run one damage case (JSON) through the damage formula");
    damage->add_option("CASE", casePath, "the case file")->required();
    CLI11_PARSE(app, argc, argv);

    std::ifstream in(casePath, std::ios::binary);
    if (!in) {
        std::cerr << "battle-sim: " << casePath << ": cannot be read\n";
        return 2;
    }
    std::stringstream text;
    text << in.rdbuf();
    const nlohmann::json kase = nlohmann::json::parse(text.str(), nullptr, false);
    if (kase.is_discarded()) {
        std::cerr << "battle-sim: " << casePath << ": not JSON\n";
        return 2;
    }
    try {
        std::cout << battlesim::RunDamageCase(kase).dump(2) << "\n";
    } catch (const battlesim::CaseError& e) {
        std::cerr << "battle-sim: " << casePath << ": " << e.what() << "\n";
        return 2;
    }
    return 0;
}
