-- A pattern past the bound outside a pcall ends its handler with a script error; the next frames run.
function Tester.onEnterFrame ( )
	local step = this.nStep ( ) + 1
	this.nStep ( step )
	if ( step == 1 ) then
		string.find ( string.rep ( "a", 1000 ), string.rep ( "a?", 1000 ) )
		test.ok ( false, "went on past the error" )
	elseif ( step == 3 ) then
		test.done ( )
	end
end
