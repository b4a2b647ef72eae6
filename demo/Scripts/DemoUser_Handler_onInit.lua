--------------------------------------------------------------------------------
--  Handler.......... : onInit
--  Description...... : Puts the user in the demo scene, seen through its camera.
--------------------------------------------------------------------------------
function DemoUser.onInit ( )
	application.setCurrentUserScene ( "DemoScene" )
	local hCamera = application.getCurrentUserSceneTaggedObject ( "DemoCamera" )
	if ( hCamera ) then
		application.setCurrentUserActiveCamera ( hCamera )
	end
	log.message ( "Demo: W, A, S, D or the arrows move, the mouse turns while its right button is held, Escape quits" )
end
--------------------------------------------------------------------------------
