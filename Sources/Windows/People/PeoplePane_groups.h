#pragma once
#include "kivUiContainer.h"
#include "kivUiScrollHelper.h"

#include <string>

namespace VokeriApplication
{
// The left pane of the people window's strip: one row per stored people group, with the
// group's name and picture. Choosing a row shows that group in the people pane and
// slides there, 0.2 s later so that the row shows its selection first.
class PeoplePane_groups : public kivUiContainer
{
public:
    static constexpr double kChoiceDelaySeconds = 0.2;

    kivObject* OnNewObject(unsigned long family, unsigned long kind, unsigned long name) override;
    void OnTimerCallback() override;
    void OnOpen() override;
    void OnHitName(unsigned long name) override;
    void OnAfterApplyMagnets() override;

    // The image resource of the group's picture: "ic_groups/group_002.png" for id 2.
    static std::string PictureName(int groupId);
    // For a group whose picture the resources lack.
    static constexpr char kOtherGroupPicture[] = "ic_groups/group_other.png";

    // The group's picture, else the one for other groups.
    std::string PictureOf(int groupId);

private:
    void RefreshList();
    void ShowGroup(kivUbo& row, int position);

    kivUiScrollHelper list;
};
}
