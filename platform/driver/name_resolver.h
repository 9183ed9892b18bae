// Reads driver names: "GameConstants.EnemyCount", "Time.timeScale",
// "FisherScript#2.reel.lineLength", "GameManager.arrowImages[3]",
// "FisherScript.lure.position.y".
#pragma once

#include <optional>
#include <string>

#include "platform/driver/driver.h"

namespace tl {

class Engine;

std::optional<Driver::Target> ResolveName(Engine& engine, const std::string& name,
                                          std::string& error);

}  // namespace tl
