--------------------------------------------------------------------------------
--  Handler.......... : onInit
--  Description...... : Shows the demo's HUD: its template, instantiated as "DemoHUD".
--------------------------------------------------------------------------------
function DemoHUDModel.onInit ( )
	if ( not hud.newTemplateInstance ( application.getCurrentUser ( ), "DemoHUD", "DemoHUD" ) ) then
		log.warning ( "Demo: the HUD template DemoHUD is not instantiated" )
	end
end
--------------------------------------------------------------------------------
