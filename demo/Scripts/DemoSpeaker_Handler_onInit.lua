--------------------------------------------------------------------------------
--  Handler.......... : onInit
--  Description...... : Starts the scene's first music and the speaker's own
--                      sound 0, looping, heard from where the speaker stands.
--------------------------------------------------------------------------------
function DemoSpeaker.onInit ( )
	local hObject = this.getObject ( )
	music.play ( object.getScene ( hObject ), 0, 0 )
	sound.play ( hObject, 0, 1, true, 0.5 )
	log.message ( "Demo: music and the speaker's sound play" )
end
--------------------------------------------------------------------------------
