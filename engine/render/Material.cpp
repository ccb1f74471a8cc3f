/*
 * Sets name and colour; the other settings keep their header defaults.
 */
#include "engine/render/Material.hpp"

namespace eng {

Material::Material(std::string n, Color c) : name(std::move(n)), color(c) {}

}  // namespace eng
