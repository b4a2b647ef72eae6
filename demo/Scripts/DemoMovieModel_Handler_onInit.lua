--------------------------------------------------------------------------------
--  Handler.......... : onInit
--  Description...... : Shows the demo's movie: the template of its screen, instantiated as "DemoMovie".
--------------------------------------------------------------------------------
function DemoMovieModel.onInit ( )
	if ( not hud.newTemplateInstance ( application.getCurrentUser ( ), "DemoMovie", "DemoMovie" ) ) then
		log.warning ( "Demo: the HUD template DemoMovie is not instantiated" )
	end
end
--------------------------------------------------------------------------------
