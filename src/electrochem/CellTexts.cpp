/*
 * Reads the cell's resistance and capacitance texts through StrToFloat, as ohms and farads.
 */
#include "electrochem/CellTexts.h"

#include "common/NumberText.h"

namespace redox::electrochem
{

double CellTexts::resistanceOhms() const
{
    return StrToFloat(resistance);
}

double CellTexts::capacitanceFarads() const
{
    return StrToFloat(capacitance);
}

} // namespace redox::electrochem
